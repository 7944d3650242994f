// Field texts as a user types or pastes them: the lenient reading saturates and never wraps, and the bar keeps
// every parameter within its rule whatever is typed.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/process_values.h"
#include "settings/field_text.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

// The value the text stands for, clamped to int32, worked out another way: the digit run read by from_chars
// as a 64-bit number once its leading zeros are gone (more than 18 digits is far beyond int32 anyway).
std::int32_t Expected(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  std::string_view digits = text.substr(at, end - at);
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 18)
    return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  const NumericField field = static_cast<NumericField>(input.Below(3));
  const std::int32_t number = static_cast<std::int32_t>(input.U32());
  const std::vector<std::uint8_t> rest = input.Rest();
  const std::string text(rest.begin(), rest.end());

  SONDRAL_FUZZ_CHECK(ReadFieldNumber(text) == Expected(text));
  SONDRAL_FUZZ_CHECK(ReadFieldNumber(DecimalText(number)) == number);

  // Typed into a field of the bar: the parameter stays within its rule, and a refused text is replaced by one
  // that reads as the parameter.
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  BarModel bar(values, messages);
  bar.SetFieldText(field, text);
  SONDRAL_FUZZ_CHECK(values.samplingFrequency >= 1 && values.samplingFrequency <= maxSamplingFrequency);
  SONDRAL_FUZZ_CHECK(values.sampleSize >= 1 && values.sampleSize <= maxSampleSize);
  SONDRAL_FUZZ_CHECK(values.averaging >= 1 && values.averaging <= maxAveraging);
  SONDRAL_FUZZ_CHECK(messages.shown.size() <= 1);
  if (!messages.shown.empty()) {
    const std::int32_t shown = ReadFieldNumber(bar.FieldText(field));
    SONDRAL_FUZZ_CHECK(shown >= 1);
  }
  return 0;
}
