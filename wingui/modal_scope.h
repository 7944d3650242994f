#pragma once
// While a form is shown modally the program's other windows take no input, as a modal form expects: the scope
// disables every enabled top-level window of this thread but the modal one, and at its end enables them again and
// gives the activation and the keyboard focus back to where they were.
#include <windows.h>

#include <vector>

namespace sondral::win {

class ModalScope {
 public:
  explicit ModalScope(HWND modal);
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() { End(); }

  // Once; later calls do nothing.
  void End();

 private:
  static BOOL CALLBACK DisableWindow(HWND window, LPARAM scope);

  HWND modal_;
  HWND active_;
  HWND focus_;
  std::vector<HWND> disabled_;  // by this scope, so only these are enabled again
  bool ended_ = false;
};

}  // namespace sondral::win
