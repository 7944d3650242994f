/*
 * Base of the self-painted controls: creation through the window base, synchronous repaints, and
 * drawing the parent's picture behind a transparent control.
 */
#include "wingui/painted_control.h"

#include "platform/win/unique_handle.h"

namespace sondral::win {

bool PaintedControl::CreateControl(const char* className, HWND parent, const RECT& bounds, DWORD style) {
  return CreateOwnClass(className, parent, bounds, style);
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

}  // namespace sondral::win
