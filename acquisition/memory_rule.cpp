#include "acquisition/memory_rule.h"

namespace sondral {

std::uint64_t FreeMemoryLimit(const MemoryStatus& status) {
  const std::uint64_t freePercent = 100 - (status.loadPercent > 100 ? 100 : status.loadPercent);
  // In integers, so it is exact and never above the total: the double product of a total near 2^64 rounds up to
  // 2^64, and converting that back is undefined.
  const std::uint64_t total = status.totalPhysicalBytes;
  return total / 100 * freePercent + total % 100 * freePercent / 100;
}

}  // namespace sondral
