#pragma once
// How much memory a run may take.
#include <cstdint>

#include "platform/system_memory.h"

namespace sondral {

// The free-memory limit: (100 - load) percent of the total, in 64 bits so large machines are not refused.
std::uint64_t FreeMemoryLimit(const MemoryStatus& status);

}  // namespace sondral
