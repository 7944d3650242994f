#pragma once
// A top-level window bound to a C++ object (window_binding.h): messages go to virtual handlers, and the child
// controls' notifications go back to the controls' own objects (RouteToChild), so no form routes them itself.
#include <windows.h>

#include <string>

namespace sondral::win {

class ModalScope;

struct FormStyle {
  const char* className;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  RECT bounds;  // screen position and outer size: left, top, right, bottom
  COLORREF background;
  HWND owner;
  HICON icon = nullptr;
};

class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // Registers the class on first use and creates the window; false when the system refused or OnCreate failed
  // (then no window is left).
  [[nodiscard]] bool Create(const FormStyle& style);
  HWND Handle() const { return hwnd_; }
  void Close() { ::SendMessageA(hwnd_, WM_CLOSE, 0, 0); }
  // The form of a window of ours; nullptr for any other window.
  static Form* FromHandle(HWND hwnd);

  // Shown over the form itself and over its controls that have no hint of their own.
  std::string hint;

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // FormCreate: makes the controls; false when one could not be made, which fails the form's creation.
  virtual bool OnCreate() { return true; }
  // FormShow: the window has just been shown (modally: after the other windows were disabled).
  virtual void OnShow() {}
  // FormCloseQuery: false keeps the window open.
  virtual bool OnCloseQuery() { return true; }
  // FormClose: runs after an accepted close query, before the window is destroyed.
  virtual void OnClose() {}
  virtual void OnPaint(HDC) {}
  // Not after a failed OnCreate.
  virtual void OnDestroy() {}

 private:
  friend class Application;  // runs the modal loop, whose scope ends as the form closes
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  ModalScope* modalScope_ = nullptr;  // while shown modally
  bool creationFailed_ = false;       // OnCreate answered false
};

}  // namespace sondral::win
