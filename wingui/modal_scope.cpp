/*
 * Disables the thread's other enabled top-level windows for one modal window; End enables the same
 * windows again and restores the activation and focus recorded at construction.
 */
#include "wingui/modal_scope.h"

#include "platform/win/callback_guard.h"

namespace sondral::win {

ModalScope::ModalScope(HWND modal) : modal_(modal), active_(::GetActiveWindow()), focus_(::GetFocus()) {
  ::EnumThreadWindows(::GetCurrentThreadId(), &ModalScope::DisableWindow, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK ModalScope::DisableWindow(HWND window, LPARAM scope) {
  return Guarded(TRUE, [&] {
    auto& self = *reinterpret_cast<ModalScope*>(scope);
    // Windows that are already disabled stay out of disabled_, so End does not enable them.
    if (window != self.modal_ && ::IsWindowEnabled(window)) {
      self.disabled_.push_back(window);
      ::EnableWindow(window, FALSE);
    }
    return TRUE;
  });
}

void ModalScope::End() {
  if (ended_) return;
  ended_ = true;
  for (HWND window : disabled_) {
    // A window destroyed in the meantime is skipped.
    if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
  if (active_ != modal_ && ::IsWindow(active_) && ::IsWindowVisible(active_)) ::SetActiveWindow(active_);
  if (focus_ && ::IsWindow(focus_) && ::IsWindowVisible(focus_)) ::SetFocus(focus_);
}

}  // namespace sondral::win
