#pragma once
// What a run shows on the control bar, so the run is exercised without its window.
namespace sondral {

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  // START turns red with the caption "Record"; the cursor becomes the hourglass.
  virtual void ShowBusy() = 0;
  // START turns lime with the caption "START"; the default cursor.
  virtual void ShowIdle() = 0;
  virtual void BringBarToFront() = 0;
  // A start request while a run is in progress: a beep, nothing else.
  virtual void RefuseSecondStart() = 0;
};

}  // namespace sondral
