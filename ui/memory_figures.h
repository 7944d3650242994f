#pragma once
// The About window's four memory figures, "#,##0' KB'".
#include <string>

#include "platform/system_memory.h"

namespace sondral {

struct MemoryFigures {
  std::string physMem;    // total
  std::string frePhys;    // free
  std::string freeRes;    // in use
  std::string availPhys;  // available
};

// Whole kilobytes grouped in threes with `separator`, then " KB".
std::string FormatKilobytes(double kilobytes, char separator);

MemoryFigures ComputeMemoryFigures(const MemoryStatus& status, char thousandsSeparator);

}  // namespace sondral
