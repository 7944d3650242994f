#pragma once
// How much memory a run may take.
#include <cstdint>

#include "platform/system_memory.h"

namespace sondral {

// The physical memory in use, 0 .. 100 percent. A reported load above 100 is a wrapped figure (a 32-bit system on
// a machine with more memory than it counts); the percentage then comes from the bytes reported free.
std::uint32_t LoadPercent(const MemoryStatus& status);

// The free-memory limit: (100 - load) percent of the total, in 64 bits so large machines are not refused.
std::uint64_t FreeMemoryLimit(const MemoryStatus& status);

}  // namespace sondral
