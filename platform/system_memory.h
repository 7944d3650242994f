#pragma once
// The memory the run and the viewer ask of the system, so the memory rules and a failed allocation are tested on
// any machine.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sondral {

struct MemoryStatus {
  std::uint32_t loadPercent;  // physical memory in use, 0 .. 100
  std::uint64_t totalPhysicalBytes;
  std::uint64_t availablePhysicalBytes = 0;  // shown by the About window and asked by the viewer; the run does not ask
  std::uint64_t availableVirtualBytes = 0;   // the process's free address space: a 32-bit program's real bound
};

class SystemMemory {
 public:
  virtual ~SystemMemory() = default;
  virtual MemoryStatus Status() = 0;
  // `bytes` zeroed bytes, every page touched now; nothing when the memory is not there.
  virtual std::optional<std::vector<std::uint8_t>> Allocate(std::size_t bytes) = 0;
};

// The allocation every real SystemMemory makes.
std::optional<std::vector<std::uint8_t>> AllocateZeroed(std::size_t bytes);

}  // namespace sondral
