#include "ui/memory_figures.h"

#include <cmath>
#include <limits>

#include "acquisition/memory_rule.h"

namespace sondral {

std::string FormatKilobytes(double kilobytes, char separator) {
  // Saturated to the 64-bit range first: llround of a value beyond it is undefined, so a machine reporting absurd
  // figures still gets one printed. Not a number prints as 0.
  constexpr double beyondLongLong = 0x1p63;
  const long long whole = std::isnan(kilobytes)          ? 0
                          : kilobytes >= beyondLongLong  ? std::numeric_limits<long long>::max()
                          : kilobytes <= -beyondLongLong ? std::numeric_limits<long long>::min()
                                                         : std::llround(kilobytes);  // halves away from zero
  // The magnitude as unsigned: negating the most negative value would overflow.
  const unsigned long long magnitude =
      whole < 0 ? 0ull - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
  std::string digits = std::to_string(magnitude);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, separator);
  }
  return (whole < 0 ? "-" : "") + digits + " KB";
}

MemoryFigures ComputeMemoryFigures(const MemoryStatus& status, char thousandsSeparator) {
  // 64-bit throughout: a machine with more than 4 GiB must not wrap. In use: truncated before the product.
  // A load above 100 percent (a system's wrapped answer) is read as for the run's free-memory limit.
  const std::uint64_t load = LoadPercent(status);
  const double inUse = static_cast<double>(status.totalPhysicalBytes / 102400 * load);
  const long double available =
      static_cast<long double>(100 - static_cast<std::int64_t>(load)) * status.totalPhysicalBytes / 102400.0L;
  return {FormatKilobytes(static_cast<double>(status.totalPhysicalBytes >> 10), thousandsSeparator),
          FormatKilobytes(static_cast<double>(status.availablePhysicalBytes >> 10), thousandsSeparator),
          FormatKilobytes(inUse, thousandsSeparator),
          FormatKilobytes(static_cast<double>(available), thousandsSeparator)};
}

}  // namespace sondral
