#include "acquisition/memory_rule.h"

#include <algorithm>
#include <cmath>

namespace sondral {

std::uint32_t LoadPercent(const MemoryStatus& status) {
  if (status.loadPercent <= 100) return status.loadPercent;
  const std::uint64_t total = status.totalPhysicalBytes;
  if (total == 0) return 100;
  // Free beyond the total is wrapped too: then nothing counts as in use. Rounded up, the cautious side.
  const std::uint64_t inUse = total - std::min(status.availablePhysicalBytes, total);
  const double percent = std::ceil(100.0 * static_cast<double>(inUse) / static_cast<double>(total));
  return static_cast<std::uint32_t>(std::min(percent, 100.0));
}

std::uint64_t FreeMemoryLimit(const MemoryStatus& status) {
  const std::uint64_t freePercent = 100 - LoadPercent(status);
  // In integers, so it is exact and never above the total: the double product of a total near 2^64 rounds up to
  // 2^64, and converting that back is undefined.
  const std::uint64_t total = status.totalPhysicalBytes;
  return total / 100 * freePercent + total % 100 * freePercent / 100;
}

}  // namespace sondral
