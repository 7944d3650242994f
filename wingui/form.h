#pragma once
// A top-level window bound to a C++ object (window_base.h): messages go to virtual handlers, and the child
// controls' notifications go back to the controls' own objects, so no form routes them itself.
#include <windows.h>

#include <string>

#include "wingui/window_base.h"

namespace sondral::win {

class Application;
class ModalScope;

class Form : public WindowBase {
 public:
  // Filled by name (.className = ..., .bounds = ...).
  struct CreateArgs {
    const char* className = nullptr;
    const char* caption = "";
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT bounds{};  // screen position and outer size (a child form's: in its parent's client area)
    COLORREF background = RGB(192, 192, 192);
    HWND owner = nullptr;  // a child form's parent
    HICON icon = nullptr;
  };

  // Registers the class on first use and creates the window; false when the system refused or OnCreate failed
  // (then no window is left).
  [[nodiscard]] bool Create(const CreateArgs& args);
  // Creates the window and shows it modally (Application::RunModal) until it closes; false when it could not be
  // made.
  [[nodiscard]] bool ShowModal(Application& application, const CreateArgs& args);
  void Close() { ::SendMessageA(Handle(), WM_CLOSE, 0, 0); }
  // The form of a window of ours; nullptr for any other window, a control of ours included.
  static Form* FromHandle(HWND hwnd);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // FormCreate: makes the controls; false when one could not be made, which fails the form's creation.
  virtual bool OnCreate() { return true; }
  // FormShow: the window has just been shown (modally: after the other windows were disabled).
  virtual void OnShow() {}
  // FormCloseQuery: false keeps the window open.
  virtual bool OnCloseQuery() { return true; }
  // FormClose: runs after an accepted close query, before the window is destroyed.
  virtual void OnClose() {}
  // Not after a failed OnCreate.
  virtual void OnDestroy() {}
  // The client area's new size.
  virtual void OnSize(int /*width*/, int /*height*/) {}
  // WM_KEYDOWN; true when the key was used.
  virtual bool OnKeyDown(WPARAM /*key*/) { return false; }

 private:
  friend class Application;           // runs the modal loop, whose scope ends as the form closes
  ModalScope* modalScope_ = nullptr;  // while shown modally
  bool creationFailed_ = false;       // OnCreate answered false
};

// The bounds of a window of this outer size in the middle of the primary screen.
RECT CenteredOnScreen(int width, int height);

}  // namespace sondral::win
