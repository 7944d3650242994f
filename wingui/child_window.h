#pragma once
// A child control bound to its C++ object (window_base.h): our own window classes bind at WM_NCCREATE, system
// controls (EDIT, BUTTON, STATIC) are subclassed. The parent (a Form, a Panel) routes WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM and WM_CTLCOLOR* back to the child's object, so each control owns its callbacks.
#include <windows.h>

#include "wingui/window_base.h"

namespace sondral::win {

// A system control to create and subclass.
struct SystemControlArgs {
  const char* className;  // "EDIT", "BUTTON"
  HWND parent;
  RECT bounds;      // in the parent's client area
  DWORD style = 0;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle = 0;
  // A Unicode window where the system has them, so text in any script shows as it is; else the usual one.
  bool unicode = false;
};

class ChildWindow : public WindowBase {
 public:
  // The object of a child window of ours; nullptr for any other window, a form of ours included.
  static ChildWindow* FromHandle(HWND hwnd);
  // A system control's font (WM_SETFONT); not owned.
  void SetFont(HFONT font);

  // Notifications routed from the parent.
  virtual void OnCommand(WORD /*notification*/) {}
  // WM_NOTIFY: true when answered, with the answer in `result`.
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  // WM_DRAWITEM of an owner-drawn control: true when drawn.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // Colours for WM_CTLCOLOR*: a brush for the background, or nullptr for the default.
  virtual HBRUSH OnControlColor(HDC) { return nullptr; }

 protected:
  // Our own registered class (registered on first use, with CS_DBLCLKS), painted all by OnPaint.
  [[nodiscard]] bool CreateOwnClass(const char* className, HWND parent, const RECT& bounds, DWORD style = 0);
  // A system class, subclassed so mouse messages reach the handlers.
  [[nodiscard]] bool CreateSystemClass(const SystemControlArgs& args);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace sondral::win
