/*
 * Asks the run first, and calls sequenceUnwinds only when the run does not answer GoesOn.
 */
#include "ui/close_deferral.h"

namespace sondral {

bool DeferClose(const std::function<RunAtClose()>& run, const std::function<bool()>& sequenceUnwinds) {
  const RunAtClose atClose = run ? run() : RunAtClose::NoRun;
  if (atClose == RunAtClose::GoesOn) return true;
  const bool unwinding = sequenceUnwinds && sequenceUnwinds();
  return atClose == RunAtClose::EndsEarly || unwinding;
}

}  // namespace sondral
