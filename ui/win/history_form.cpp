#include "ui/win/history_form.h"

#include <string>

#include "ui/history_text.h"
#include "ui/win/resource_ids.h"
#include "wingui/resource_bytes.h"

namespace sondral {
namespace {

// The text resource (Windows-1251) with CR LF line ends, as a multi-line edit needs them.
std::string HistoryText() {
  return HistoryEditText(win::ResourceBytes(historyTextResource, 10));  // RT_RCDATA
}

// The text as Unicode, so its Russian lines read right whatever code page the system runs.
std::wstring FromCp1251(const std::string& text) {
  constexpr UINT cyrillic = 1251;
  const int length = ::MultiByteToWideChar(cyrillic, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(cyrillic, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

bool HistoryForm::ShowModal() {
  return Form::ShowModal(application_, {.className = "TForm4",
                                        .caption = "Sondral Creating Deep History",
                                        .style = WS_OVERLAPPEDWINDOW,
                                        .exStyle = WS_EX_TOPMOST,
                                        .bounds = win::RectAt(105, 108, 681, 375),
                                        .background = RGB(192, 192, 192),
                                        .owner = application_.Handle()});
}

bool HistoryForm::OnCreate() {
  RECT client;
  ::GetClientRect(Handle(), &client);
  if (!memo1_.Create({.parent = Handle(), .bounds = client, .multiLine = true, .unicode = true})) return false;
  font_.Reset(::CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
  memo1_.SetFont(static_cast<HFONT>(font_.Get()));
  memo1_.suppressContextMenu = true;  // its menu is an empty one
  // Where windows are single-byte only, the font's Russian character set shows the text's own code page.
  const std::string text = HistoryText();
  const std::wstring wide = memo1_.IsUnicode() ? FromCp1251(text) : std::wstring();
  if (wide.empty()) {
    memo1_.SetText(text);
  } else {
    memo1_.SetText(wide);
  }
  memo1_.onMouseUp = [this](win::MouseButton button, POINT) {
    if (button == win::MouseButton::Left) Close();  // Memo1Click
  };
  return true;
}

LRESULT HistoryForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && memo1_.Handle()) {
    memo1_.SetBounds(0, 0, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace sondral
