#pragma once
// The binding of a C++ object to its window, for every kind of window of ours (forms, child controls, the
// application's window, the hint): the object's pointer lives in the window's GWLP_USERDATA from WM_NCCREATE (or
// from subclassing) until WM_NCDESTROY. A kind of window is known by a window procedure of ours, so a lookup from
// an arbitrary handle answers only for windows of that kind and never takes another window's user data (a dialog's,
// a form's) for one of its objects.
#include <windows.h>

namespace sondral::win {

// `object` as the pointer type its kind reads it back as (Form*, ChildWindow*, ...).
inline void BindObject(HWND hwnd, void* object) {
  ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

inline void UnbindObject(HWND hwnd) { BindObject(hwnd, nullptr); }

// The object bound to a window known to be of the object's kind: inside the kind's own window procedure, or after
// one of the checks below.
template <typename Object>
Object* BoundObject(HWND hwnd) {
  return static_cast<Object*>(reinterpret_cast<void*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
}

// For every message in the window procedure of one of our classes: binds the object given to CreateWindowEx at
// WM_NCCREATE and unbinds it at WM_NCDESTROY. Answers the bound object: nullptr for the few messages before
// WM_NCCREATE, still the object at WM_NCDESTROY so that it can let go of its handle.
template <typename Object>
Object* BindingOfMessage(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) BindObject(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
  Object* object = BoundObject<Object>(hwnd);
  if (message == WM_NCDESTROY) UnbindObject(hwnd);
  return object;
}

// A window of one of our classes: its class was registered with `procedure`.
inline bool IsOfClass(HWND hwnd, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(::GetClassLongPtrA(hwnd, GCLP_WNDPROC)) == procedure;
}

// A system control we subclassed: it runs `procedure` now.
inline bool IsSubclassedWith(HWND hwnd, WNDPROC procedure) {
  // Asked through the other character set, the system answers a stand-in for the procedure, never its address.
  const LONG_PTR current =
      ::IsWindowUnicode(hwnd) ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  return reinterpret_cast<WNDPROC>(current) == procedure;
}

}  // namespace sondral::win
