#pragma once
// What a run holds for exactly as long as it lasts: its running mark and START's busy look, put back also when
// the run is left by an exception.
#include "acquisition/run_display.h"

namespace sondral {

class RunningScope {
 public:
  explicit RunningScope(bool& running) : running_(running) { running_ = true; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
  ~RunningScope() {
    if (!kept_) running_ = false;
  }
  // The run goes on after this call returns (a recording): the mark stays.
  void Keep() { kept_ = true; }

 private:
  bool& running_;
  bool kept_ = false;
};

class BusyScope {
 public:
  enum class Start { Show, AlreadyShown };  // AlreadyShown: a recording's end takes over its start's look
  explicit BusyScope(RunDisplay& display, Start start = Start::Show) : display_(display) {
    if (start == Start::Show) display_.ShowBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() {
    if (busy_ && !kept_) display_.ShowIdle();
  }
  void ShowIdle() {
    busy_ = false;
    display_.ShowIdle();
  }
  // The run goes on after this call returns (a recording): START stays busy.
  void Keep() { kept_ = true; }

 private:
  RunDisplay& display_;
  bool busy_ = true;
  bool kept_ = false;
};

}  // namespace sondral
