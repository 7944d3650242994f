#pragma once
// Whether a close the user asked for must wait, and for what.
#include <functional>

namespace sondral {

// A close during a run waits for the whole run, its hand-off and follow-up included, and is not told to the
// driver sequences (which would end the run's waits and cut its hand-off); `runDefers` is true when it noted the
// close and will bring it again at the run's end. Otherwise a close during a view button's sequence ends that
// sequence's waits (`sequenceUnwinds` true) and comes again once it has unwound. True when the close must wait.
bool DeferClose(const std::function<bool()>& runDefers, const std::function<bool()>& sequenceUnwinds);

}  // namespace sondral
