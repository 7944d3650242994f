/*
 * Loads the eight lid images once into CalibrateImages, then picks one from the model's lid state
 * and size. Each paint fills the background and draws that image into the off-screen buffer, which
 * is then copied to the screen. Before painting, the control snaps its size to the model and
 * resizes its window when the two differ. A press captures the mouse so the release reaches the
 * button even outside it.
 */
#include "controls/win/quorin_calibrate_button.h"

#include "wingui/gdi.h"

namespace sondral::win {
namespace {

constexpr const char* imageNames[8] = {"BITMAP_CLOSE",   "BITMAP_PUSH",   "BITMAP_OPEN",   "BITMAP_PRESS",
                                       "BITMAP_CLOSE33", "BITMAP_PUSH33", "BITMAP_OPEN33", "BITMAP_PRESS33"};

}  // namespace

bool CalibrateImages::Load(HINSTANCE instance) {
  for (std::size_t i = 0; i < images_.size(); ++i) {
    auto* bitmap = static_cast<HBITMAP>(::LoadImageA(instance, imageNames[i], IMAGE_BITMAP, 0, 0, 0));
    // Stops at the first image Assign rejects, so a later image is never loaded after a failure.
    if (!images_[i].Assign(bitmap)) return false;
  }
  return true;
}

const TransparentBitmap& CalibrateImages::For(const CalibrateButtonModel& state) const {
  // Lid state plus 4 when LidSize is above 21: a state value of 1 with size 33 gives 1 + 4 = 5,
  // "BITMAP_PUSH33".
  const std::size_t index = static_cast<std::size_t>(state.LidState()) + (state.LidSize() > 21 ? 4 : 0);
  return images_[index];
}

void PaintCalibrateButton(HDC dc, const CalibrateButtonModel& state, const CalibrateImages& images,
                          COLORREF background) {
  FillSolid(dc, {0, 0, state.Width(), state.Height()}, background);
  images.For(state).Draw(dc, 0, 0);
}

QuorinCalibrateButton::QuorinCalibrateButton(const CalibrateImages& images) : FImages(images) {}

bool QuorinCalibrateButton::Create(const CreateArgs& args) {
  const RECT& b = args.bounds;
  // A width of zero or less falls back to largeWidth, and SnapSize settles the size before the
  // window is made at it.
  SetWidth(b.right > b.left ? b.right - b.left : largeWidth);
  SnapSize();
  return CreateControl(className, args.parent, RectAt(b.left, b.top, Width(), Height()));
}

void QuorinCalibrateButton::OnPaint(HDC dc) {
  const RECT client = ClientRect();
  SetWidth(client.right);
  SnapSize();
  // The window is moved only when snapping changed the size, so a matching window is left alone.
  if (client.right != Width() || client.bottom != Height()) {
    ::SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!FBuffer.Resize(Width(), Height())) return;
  PaintCalibrateButton(FBuffer.Dc(), *this, FImages, Background());
  FBuffer.CopyTo(dc);
}

LRESULT QuorinCalibrateButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Cast through short so positions left of or above the client area, seen while captured, stay
  // negative.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetCapture(Handle());
      MouseDown(true, x, y);
      return 0;
    case WM_LBUTTONUP:
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      MouseUp(true, x, y);
      return 0;
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
