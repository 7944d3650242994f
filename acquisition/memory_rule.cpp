#include "acquisition/memory_rule.h"

namespace sondral {

std::uint64_t FreeMemoryLimit(const MemoryStatus& status) {
  const std::uint32_t load = status.loadPercent > 100 ? 100 : status.loadPercent;
  return static_cast<std::uint64_t>(static_cast<double>(100 - load) * static_cast<double>(status.totalPhysicalBytes) *
                                    0.01);
}

}  // namespace sondral
