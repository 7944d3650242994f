#include "wingui/hint_window.h"

#include "platform/win/callback_guard.h"
#include "platform/win/unique_handle.h"
#include "wingui/child_window.h"
#include "wingui/cursor_policy.h"
#include "wingui/form.h"
#include "wingui/window_binding.h"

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
    if ((::GetWindowLongA(current, GWL_STYLE) & WS_CHILD) == 0) return {};  // a top-level window: no parent hint
    current = ::GetParent(current);
  }
  return {};
}

HintWindow::HintWindow() : poll_(pollMs, [this] { Check(); }) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &HintWindow::WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = hintClass;
  ::RegisterClassA(&windowClass);
  hwnd_ = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, hintClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr,
                            nullptr, instance, this);
}

HintWindow::~HintWindow() {
  if (hwnd_) ::DestroyWindow(hwnd_);
}

void HintWindow::MouseMovedOver(HWND control) {
  if (control == control_) return;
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
  if (shown_ || ::GetTickCount() - restingSinceMs_ < pauseMs) return;
  const std::string text = HintAt(control_);
  if (!text.empty()) Show(text);
}

void HintWindow::Show(const std::string& text) {
  ::SetWindowTextA(hwnd_, text.c_str());
  SIZE size{};
  {
    const WindowDc dc(hwnd_);
    const SelectionGuard font(dc.Get(), ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  POINT cursor;
  ::GetCursorPos(&cursor);
  ::SetWindowPos(hwnd_, HWND_TOPMOST, cursor.x, cursor.y + 20, size.cx + 6, size.cy + 4,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(hwnd_, nullptr, TRUE);
  shown_ = true;
}

void HintWindow::Hide() {
  if (shown_) ::ShowWindow(hwnd_, SW_HIDE);
  shown_ = false;
}

LRESULT CALLBACK HintWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    HintWindow* hint = BindingOfMessage<HintWindow>(hwnd, message, lParam);
    if (hint && message == WM_PAINT) {
      hint->Paint();
      return LRESULT{0};
    }
    if (message == WM_SETCURSOR && AnswerSetCursor(CursorShape::Default, lParam)) return LRESULT{TRUE};
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  });
}

void HintWindow::Paint() {
  const PaintScope paint(hwnd_);
  const HDC dc = paint.Dc();
  RECT client;
  ::GetClientRect(hwnd_, &client);
  ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  char text[256] = {};
  ::GetWindowTextA(hwnd_, text, sizeof text);
  const SelectionGuard font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace sondral::win
