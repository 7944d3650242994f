#pragma once
// Runs a pass over the fitted range in fixed blocks on the workers of the thread seam. Each block's result goes
// to its own slot, and callers add the slots in block order, so that a fit's result is the same to the bit
// whatever the number of workers.
#include <atomic>
#include <cstddef>
#include <functional>

namespace sondral {

// Samples per block: small enough that a worker's share of a short range is several blocks, large enough that
// taking a block costs nothing next to its sums.
inline constexpr std::size_t fitBlockLength = 16384;

[[nodiscard]] inline std::size_t FitBlockCount(std::size_t samples) {
  return (samples + fitBlockLength - 1) / fitBlockLength;
}

struct BlockRun {
  std::size_t blocks = 0;
  unsigned workers = 1;  // 1: the calling thread alone; more start threads, the caller being the first worker
  // Set from any thread: no further block is taken.
  const std::atomic<bool>* stop = nullptr;
  // After each block, on the worker that did it: blocks done so far and in all.
  std::function<void(std::size_t done, std::size_t total)> onBlockDone;
};

// Calls body(worker, block) once for each block, worker < run.workers naming the thread it runs on (so that the
// body may keep buffers per worker). False when stopped before every block was done. An exception from a body
// stops the others and is thrown here once every thread has ended.
[[nodiscard]] bool RunBlocks(const BlockRun& run, const std::function<void(unsigned worker, std::size_t block)>& body);

}  // namespace sondral
