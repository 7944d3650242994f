// Memory figures as a machine reports them, however huge or odd: each About figure is a grouped whole number of
// kilobytes (saturated at the 64-bit limits), and the free-memory limit of a run never exceeds the total.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "acquisition/memory_rule.h"
#include "platform/system_memory.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "ui/memory_figures.h"

namespace sondral {
namespace {

// "-"? digits grouped in threes from the right with `separator`, then " KB"; answers the digits.
std::string CheckedDigits(const std::string& text, char separator) {
  SONDRAL_FUZZ_CHECK(text.size() > 3 && text.ends_with(" KB"));
  std::string body = text.substr(text.starts_with('-') ? 1 : 0);
  body.resize(body.size() - 3);
  std::string digits;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const bool separatorPlace = (body.size() - i) % 4 == 0;
    if (separatorPlace) {
      SONDRAL_FUZZ_CHECK(i > 0 && body[i] == separator);
    } else {
      SONDRAL_FUZZ_CHECK(body[i] >= '0' && body[i] <= '9');
      digits += body[i];
    }
  }
  SONDRAL_FUZZ_CHECK(!digits.empty() && digits.size() <= 19);
  SONDRAL_FUZZ_CHECK(digits.size() == 1 || digits[0] != '0');
  return digits;
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  const char separators[] = {',', '.', ' ', '\'', '\xA0'};
  const char separator = separators[input.Below(sizeof separators)];

  double kilobytes = 0;
  const std::uint64_t bits = input.U64();
  std::memcpy(&kilobytes, &bits, sizeof kilobytes);
  const std::string text = FormatKilobytes(kilobytes, separator);
  const std::string digits = CheckedDigits(text, separator);
  // Within the exactly representable range the figure is the value rounded half away from zero.
  if (std::isfinite(kilobytes) && std::fabs(kilobytes) < 0x1p53) {
    const double rounded = std::round(kilobytes);
    SONDRAL_FUZZ_CHECK(digits == std::to_string(static_cast<long long>(std::fabs(rounded))));
    SONDRAL_FUZZ_CHECK(text.starts_with('-') == (rounded < 0));
  }
  if (kilobytes >= 0x1p63) SONDRAL_FUZZ_CHECK(digits == "9223372036854775807" && !text.starts_with('-'));
  if (kilobytes <= -0x1p63) SONDRAL_FUZZ_CHECK(digits == "9223372036854775808" && text.starts_with('-'));

  MemoryStatus status{input.U32(), input.U64(), input.U64()};
  if (input.Bool()) status.loadPercent %= 101;
  const MemoryFigures figures = ComputeMemoryFigures(status, separator);
  for (const std::string* figure : {&figures.physMem, &figures.frePhys, &figures.freeRes, &figures.availPhys}) {
    CheckedDigits(*figure, separator);
    SONDRAL_FUZZ_CHECK(!figure->starts_with('-'));
  }
  const std::uint64_t limit = FreeMemoryLimit(status);
  SONDRAL_FUZZ_CHECK(limit <= status.totalPhysicalBytes);
  const bool wrapped = status.loadPercent > 100;
  const std::uint32_t load = LoadPercent(status);
  SONDRAL_FUZZ_CHECK(load <= 100 && (wrapped || load == status.loadPercent));
  if (load == 100) SONDRAL_FUZZ_CHECK(limit == 0);
  if (load == 0) SONDRAL_FUZZ_CHECK(limit == status.totalPhysicalBytes);
  // A wrapped load counts nothing free when no bytes are reported free, and all when the free bytes reach the total.
  if (wrapped && status.availablePhysicalBytes == 0) SONDRAL_FUZZ_CHECK(limit == 0);
  if (wrapped && status.availablePhysicalBytes >= status.totalPhysicalBytes)
    SONDRAL_FUZZ_CHECK(limit == status.totalPhysicalBytes);
  return 0;
}
