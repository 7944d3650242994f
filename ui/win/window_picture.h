#pragma once
// A window as a picture for the clipboard or a file, drawn by the same painting code as the screen: a metafile that
// scales cleanly in a document, and the pixels of a bitmap. Child windows of the system's own kinds (the read-out
// lines) draw themselves only on the screen, so the picture draws their texts itself.
#include <windows.h>

#include <functional>
#include <optional>
#include <span>

#include "platform/win/unique_handle.h"
#include "viewer/picture_bytes.h"
#include "wingui/static_text.h"

namespace sondral {

// Draws the whole picture into a DC whose (0, 0) is the window's client area's top left.
using PicturePainter = std::function<void(HDC dc)>;

// The picture width × height pixels large; nothing when GDI refused the bitmap.
[[nodiscard]] std::optional<PicturePixels> PaintToPixels(int width, int height, const PicturePainter& paint);
// The picture as an enhanced metafile whose frame is width × height of the screen's pixels (in 0.01 mm, as the
// format measures), so a document pastes it at the window's size; empty when GDI refused.
[[nodiscard]] win::EnhMetaFile PaintToMetafile(int width, int height, const PicturePainter& paint);

// The visible ones of `texts` (children of `window`) into `dc`, where the window shows them, in their font.
void PaintChildTexts(HDC dc, HWND window, std::span<const win::StaticText* const> texts);

}  // namespace sondral
