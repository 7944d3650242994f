#pragma once
// A top-level window bound to a C++ object: the object is found from the HWND from WM_NCCREATE on,
// messages go to virtual handlers, and the binding is cleared at WM_NCDESTROY.
#include <windows.h>

#include <string>

namespace sondral::win {

struct FormStyle {
  const char* className;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  RECT bounds;            // screen position and outer size: left, top, right, bottom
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

  // Registers the class on first use and creates the window; false when the system refused.
  [[nodiscard]] bool Create(const FormStyle& style);
  HWND Handle() const { return hwnd_; }
  void Close() { ::SendMessageA(hwnd_, WM_CLOSE, 0, 0); }

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnCreate() {}
  // FormCloseQuery: false keeps the window open.
  virtual bool OnCloseQuery() { return true; }
  // FormClose: runs after an accepted close query, before the window is destroyed.
  virtual void OnClose() {}
  virtual void OnPaint(HDC) {}
  virtual void OnDestroy() {}

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace sondral::win
