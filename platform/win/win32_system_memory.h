#pragma once
// The system's memory status and the sample buffer's allocation.
#include "platform/system_memory.h"

namespace sondral::win {

class Win32SystemMemory : public SystemMemory {
 public:
  MemoryStatus Status() override;
  std::optional<std::vector<std::uint8_t>> Allocate(std::size_t bytes) override { return AllocateZeroed(bytes); }
};

}  // namespace sondral::win
