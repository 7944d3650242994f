#pragma once
// Not a seam: lives here because the fit, the spectrum and the XY writer, which may include only platform/, share it.
// Runs one piece of work on several threads at once: the calling thread is worker 0, the others get threads of
// their own (platform/threads.h), and the call returns once every worker has ended.
#include <cstddef>
#include <functional>

namespace sondral {

// `work(worker)` for worker 0 .. count - 1. A thread the system cannot give is left out, so the workers that do
// run must take every share of the work between them (a queue, not fixed shares). A worker that throws calls
// `onFailure` (so the others can stop early); once all have ended, the lowest-numbered worker's exception is
// thrown again here.
void RunWorkers(std::size_t count, const std::function<void(std::size_t worker)>& work,
                const std::function<void()>& onFailure);

}  // namespace sondral
