#pragma once
// A message-driven timer: its callback runs from the message loop, also inside modal loops and waits.
#include <windows.h>

#include <functional>

namespace sondral::win {

class Timer {
 public:
  Timer(UINT intervalMs, std::function<void()> onTimer);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  void SetEnabled(bool enabled);
  bool Enabled() const { return id_ != 0; }

 private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  UINT intervalMs_;
  std::function<void()> onTimer_;
  UINT_PTR id_ = 0;
};

}  // namespace sondral::win
