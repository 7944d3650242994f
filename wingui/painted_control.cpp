#include "wingui/painted_control.h"

#include "platform/win/unique_handle.h"

namespace sondral::win {

bool PaintedControl::CreateControl(const char* className, HWND parent, const RECT& bounds, DWORD style) {
  return CreateOwnClass(className, parent, bounds, style);
}

void PaintedControl::Invalidate() const {
  if (Handle()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

void PaintedControl::RepaintNow() const {
  if (!Handle()) return;
  ::InvalidateRect(Handle(), nullptr, FALSE);
  ::UpdateWindow(Handle());
}

void PaintedControl::SetBackground(COLORREF color) {
  background_ = color;
  Invalidate();
}

void PaintedControl::PaintParentBackground(HDC dc) const {
  const HWND parent = ::GetParent(Handle());
  if (!parent) return;
  POINT origin{0, 0};
  ::MapWindowPoints(Handle(), parent, &origin, 1);
  POINT previous{};
  ::OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
  ::SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

RECT PaintedControl::ClientRect() const {
  RECT r{0, 0, 0, 0};
  if (Handle()) ::GetClientRect(Handle(), &r);
  return r;
}

LRESULT PaintedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // opaque: the paint covers every pixel
    case WM_PAINT: {
      const PaintScope paint(Handle());
      OnPaint(paint.Dc());
      return 0;
    }
    default:
      return ChildWindow::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
