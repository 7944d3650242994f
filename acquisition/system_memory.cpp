/*
 * Helpers for sizing sample buffers: a zero-filled allocation that reports failure as empty, and a
 * free-memory estimate from the system's load figure.
 */
#include "acquisition/system_memory.h"

#include <new>
#include <stdexcept>

namespace sondral {

std::optional<std::vector<std::uint8_t>> AllocateZeroed(std::size_t bytes) {
  try {
    return std::vector<std::uint8_t>(bytes);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

std::uint64_t FreeMemoryLimit(const MemoryStatus& status) {
  // The cap keeps 100 - load from wrapping; a load of 40 % on 8 GiB total gives about 4.8 GiB.
  const std::uint32_t load = status.loadPercent > 100 ? 100 : status.loadPercent;
  return static_cast<std::uint64_t>(static_cast<double>(100 - load) * static_cast<double>(status.totalPhysicalBytes) *
                                    0.01);
}

}  // namespace sondral
