/*
 * Shows a hint box for the window under a resting pointer. MouseMovedOver records the new window
 * and starts a 50 ms poll. Each Check cancels when the pointer has left that window; otherwise,
 * once the pointer has rested for pauseMs_, it looks up the hint with HintAt and shows it. Show
 * sizes and places the box and stores the text as the window text, which OnPaint reads back.
 */
#include "wingui/hint_window.h"

#include "platform/win/unique_handle.h"

namespace sondral::win {
namespace {
constexpr char hintClass[] = "SondralHintWindow";
constexpr UINT pollMs = 50;
}  // namespace

std::string HintAt(HWND window) {
  for (HWND current = window; current;) {
    const WindowBase* window = WindowBase::FromHandle(current);
    if (!window) return {};
    if (!window->HintText().empty()) return window->HintText();
    // A top-level window ends the walk, so a form's hint never comes from the window GetParent
    // would return for it.
    if ((::GetWindowLongA(current, GWL_STYLE) & WS_CHILD) == 0) return {};  // a top-level window: no parent hint
    current = ::GetParent(current);
  }
  return {};
}

HintWindow::HintWindow() : poll_(pollMs, [this] { Check(); }) {}

bool HintWindow::Create(const CreateArgs& args) {
  color_ = args.color;
  pauseMs_ = args.pauseMs;
  return CreateOwnClass({.className = hintClass,
                         .style = WS_POPUP | WS_BORDER,
                         .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                         .classStyle = 0});
}

void HintWindow::MouseMovedOver(HWND control) {
  // Moves within the same window do nothing, so they do not restart the resting time.
  if (!Handle() || control == control_) return;
  Hide();
  control_ = control;
  restingSinceMs_ = ::GetTickCount();
  poll_.SetEnabled(true);
}

void HintWindow::Check() {
  POINT cursor;
  ::GetCursorPos(&cursor);
  if (::WindowFromPoint(cursor) != control_) {
    Hide();
    control_ = nullptr;
    poll_.SetEnabled(false);
    return;
  }
  // The unsigned subtraction keeps the elapsed time right when the tick count wraps.
  if (shown_ || ::GetTickCount() - restingSinceMs_ < pauseMs_) return;
  const std::string text = HintAt(control_);
  if (!text.empty()) Show(text);
}

void HintWindow::Show(const std::string& text) {
  ::SetWindowTextA(Handle(), text.c_str());
  SIZE size{};
  {
    const WindowDc dc(Handle());
    const SelectionGuard font(dc.Get(), ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  POINT cursor;
  ::GetCursorPos(&cursor);
  ::SetWindowPos(Handle(), HWND_TOPMOST, cursor.x, cursor.y + 20, size.cx + 6, size.cy + 4,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(Handle(), nullptr, TRUE);
  shown_ = true;
}

void HintWindow::Hide() {
  if (shown_) ::ShowWindow(Handle(), SW_HIDE);
  shown_ = false;
}

void HintWindow::OnPaint(HDC dc) {
  RECT client = ClientRect();
  ::SetBkColor(dc, color_);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  char text[256] = {};
  ::GetWindowTextA(Handle(), text, sizeof text);
  const SelectionGuard font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace sondral::win
