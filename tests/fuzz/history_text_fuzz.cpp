// The History text resource: whatever bytes it holds, the edit control gets CR LF line ends only, and every byte
// but a CR comes through unchanged and in order.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "ui/history_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  const std::string text = HistoryEditText(std::span<const std::uint8_t>(data, size));
  std::string withoutCr(data, data + size);
  std::erase(withoutCr, '\r');
  std::string back = text;
  std::erase(back, '\r');
  SONDRAL_FUZZ_CHECK(back == withoutCr);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') SONDRAL_FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
    if (text[i] == '\n') SONDRAL_FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
  }
  SONDRAL_FUZZ_CHECK(text.size() == withoutCr.size() + static_cast<std::size_t>(std::ranges::count(withoutCr, '\n')));
  return 0;
}
