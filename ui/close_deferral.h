#pragma once
// Whether a close the user asked for must wait, and for what.
#include <functional>

namespace sondral {

// What a run in progress makes of a close.
enum class RunAtClose {
  NoRun,      // nothing to wait for on the run's side
  GoesOn,     // the run goes on to the end of its hand-off and follow-up, then brings the close again
  EndsEarly,  // a recording being prepared: it will not begin; its preparation's waits end with the sequences'
};

// A close during a run waits for the run (`run` answers GoesOn or EndsEarly, having noted the close to bring it
// again). GoesOn is not told to the driver sequences, which would end the run's waits and cut its hand-off; with
// EndsEarly nothing is handed over, so the sequences' waits end at once. Otherwise a close during a view button's
// sequence ends that sequence's waits (`sequenceUnwinds` true) and comes again once it has unwound. True when the
// close must wait.
bool DeferClose(const std::function<RunAtClose()>& run, const std::function<bool()>& sequenceUnwinds);

}  // namespace sondral
