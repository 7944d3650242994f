#include "ui/memory_figures.h"

#include <cmath>

namespace sondral {

std::string FormatKilobytes(double kilobytes, char separator) {
  const long long whole = std::llround(kilobytes);  // halves away from zero
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, separator);
  }
  return (whole < 0 ? "-" : "") + digits + " KB";
}

MemoryFigures ComputeMemoryFigures(const MemoryStatus& status, char thousandsSeparator) {
  // 64-bit throughout: a machine with more than 4 GiB must not wrap. In use: truncated before the product.
  const std::uint64_t load = status.loadPercent;
  const double inUse = static_cast<double>(status.totalPhysicalBytes / 102400 * load);
  const long double available =
      static_cast<long double>(100 - static_cast<std::int64_t>(load)) * status.totalPhysicalBytes / 102400.0L;
  return {FormatKilobytes(static_cast<double>(status.totalPhysicalBytes >> 10), thousandsSeparator),
          FormatKilobytes(static_cast<double>(status.availablePhysicalBytes >> 10), thousandsSeparator),
          FormatKilobytes(inUse, thousandsSeparator),
          FormatKilobytes(static_cast<double>(available), thousandsSeparator)};
}

}  // namespace sondral
