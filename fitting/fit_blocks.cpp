/*
 * Hands out block indices from one counter, under a lock, to the threads RunWorkers starts. Each
 * thread loops Take, body, Done until blocks run out or the queue is stopped. The result is true
 * only when the done count reaches the block count.
 */
#include "fitting/fit_blocks.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "platform/threads.h"
#include "platform/workers.h"

namespace sondral {
namespace {

// Hands out the blocks one at a time to whichever worker asks.
class BlockQueue {
 public:
  explicit BlockQueue(const BlockRun& run) : run_(run) {}

  [[nodiscard]] std::optional<std::size_t> Take() {
    LockHeld held(lock_);
    // Once the stop flag is seen it is latched, so later Takes refuse even if the flag is cleared.
    if (run_.stop && run_.stop->load()) stopped_ = true;
    if (stopped_ || next_ == run_.blocks) return std::nullopt;
    return next_++;
  }
  void Done() {
    std::size_t done = 0;
    {
      LockHeld held(lock_);
      done = ++done_;
    }
    // The callback runs outside the lock, so a slow callback does not hold up other workers' Take.
    if (run_.onBlockDone) run_.onBlockDone(done, run_.blocks);
  }
  void Stop() {
    LockHeld held(lock_);
    stopped_ = true;
  }
  [[nodiscard]] bool AllDone() {
    LockHeld held(lock_);
    return done_ == run_.blocks;
  }

 private:
  const BlockRun& run_;
  Lock lock_;
  std::size_t next_ = 0;
  std::size_t done_ = 0;
  bool stopped_ = false;
};

}  // namespace

bool RunBlocks(const BlockRun& run, const std::function<void(unsigned worker, std::size_t block)>& body) {
  // With no blocks there is nothing to do: true unless stop is already set.
  if (run.blocks == 0) return !(run.stop && run.stop->load());
  // Thread count is clamped to 1 … blocks; for example, 8 workers over 3 blocks start 3 threads.
  const auto workerCount = static_cast<unsigned>(std::clamp<std::size_t>(run.workers, 1, run.blocks));
  BlockQueue queue(run);
  RunWorkers(
      workerCount,
      [&](std::size_t worker) {
        while (const std::optional<std::size_t> block = queue.Take()) {
          body(static_cast<unsigned>(worker), *block);
          queue.Done();
        }
      },
      [&] { queue.Stop(); });
  return queue.AllDone();
}

}  // namespace sondral
