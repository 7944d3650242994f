/*
 * Runs the program's message loops around one hidden popup owner window. Initialize creates that
 * window and installs the exception display. Run, RunModal and ProcessMessages all pass each
 * message through Dispatch, which lets onMessage take it before translation and dispatch. A
 * WM_QUIT seen by a nested loop is posted again so the outer Run loop ends too. The owner window
 * turns WM_ACTIVATEAPP into onActivate or onDeactivate.
 */
#include "wingui/application.h"

#include "platform/win/callback_guard.h"
#include "wingui/modal_scope.h"

namespace sondral::win {
namespace {
constexpr char applicationClass[] = "TSondralApplication";
}

Application::~Application() {
  // Only a created window means Initialize ran and installed the display; that display captures
  // this, so it is cleared before the object goes.
  if (Handle()) SetExceptionDisplay(nullptr);  // the window goes with its owner, window_
}

bool Application::Initialize() {
  if (!window_.Create()) return false;
  SetExceptionDisplay([this](const std::exception& error) { ShowException(error); });
  return true;
}

bool Application::OwnerWindow::Create() {
  // No frame: the system would add WS_EX_WINDOWEDGE to a framed window's extended style.
  return CreateOwnClass({.className = applicationClass,
                         .style = WS_POPUP,
                         .classStyle = 0,
                         .icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1))});
}

LRESULT Application::OwnerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATEAPP) {
    // For WM_ACTIVATEAPP, a nonzero wParam means the program is being activated and zero means it
    // is losing the activation.
    const auto& handler = wParam ? application_.onActivate : application_.onDeactivate;
    if (handler) handler();
  }
  return WindowBase::HandleMessage(message, wParam, lParam);
}

void Application::SetTitle(const char* title) { ::SetWindowTextA(Handle(), title); }

std::string Application::Title() const {
  char title[256] = {};
  ::GetWindowTextA(Handle(), title, sizeof title);
  return title;
}

std::string Application::ExeName() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

bool Application::Dispatch(MSG& message) {
  if (onMessage && onMessage(message)) return true;
  ::TranslateMessage(&message);
  ::DispatchMessageA(&message);
  return true;
}

void Application::Run(HWND mainForm) {
  // Stored before looping; the loop ends when this window is gone, or when GetMessage returns 0
  // (WM_QUIT) or -1 (an error).
  mainForm_ = mainForm;
  MSG message;
  while (::IsWindow(mainForm_) && ::GetMessageA(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void Application::RunModal(Form& form) {
  const HWND window = form.Handle();
  ModalScope scope(window);
  // The form sees the scope through modalScope_ only while this loop runs; the pointer is reset
  // before the scope is destroyed.
  form.modalScope_ = &scope;
  ::ShowWindow(window, SW_SHOW);
  form.OnShow();
  MSG message;
  while (::IsWindow(window)) {
    const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
      break;
    }
    Dispatch(message);
  }
  form.modalScope_ = nullptr;
}

void Application::ProcessMessages() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the main loop
      return;
    }
    Dispatch(message);
  }
}

void Application::ShowException(const std::exception& error) {
  ::MessageBoxA(nullptr, error.what(), Title().c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace sondral::win
