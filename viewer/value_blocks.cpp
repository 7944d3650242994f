/*
 * Clamps a range to a source's frames and reads it in order, in blocks of at most valueBlockLength
 * values, handing each block to a callback.
 */
#include "viewer/value_blocks.h"

#include <algorithm>
#include <vector>

namespace sondral {

std::size_t ClampedCount(const WaveSource& source, std::size_t first, std::size_t count) {
  const std::size_t frames = source.Frames();
  // A `first` at or past the end gives 0. Otherwise the count is cut to `frames - first`, which
  // cannot underflow on this branch.
  return first >= frames ? 0 : std::min(count, frames - first);
}

bool ReadValueBlocks(const WaveSource& source, std::size_t first, std::size_t count,
                     const std::function<void(std::span<const double>)>& onBlock) {
  for (std::size_t done = 0; done < count;) {
    // A count of 150000 is read as blocks of 65536, 65536 and 18928.
    const std::size_t length = std::min(valueBlockLength, count - done);
    const std::vector<double> block = source.Values(first + done, length);
    // A short block ends the walk with false. Blocks already handed to `onBlock` stay handed over.
    if (block.size() != length) return false;
    onBlock(block);
    done += length;
  }
  return true;
}

}  // namespace sondral
