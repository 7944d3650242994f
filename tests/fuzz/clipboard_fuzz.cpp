// Text another program put on the clipboard: the block is read up to its first NUL and never past its size, and
// the data after the heading line is handed on exactly when two or more characters follow the first line feed.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "handoff/fitting_driver.h"
#include "platform/clipboard.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  // The block exactly as large as the input, so a read past its size is a sanitizer error.
  const std::unique_ptr<char[]> block(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(block.get(), data, size);
  const std::string text = TextWithinBlock(block.get(), size);
  SONDRAL_FUZZ_CHECK(text.size() <= size);
  SONDRAL_FUZZ_CHECK(text.find('\0') == std::string::npos);
  SONDRAL_FUZZ_CHECK(text.size() == size || data[text.size()] == 0);
  SONDRAL_FUZZ_CHECK(size == 0 || std::memcmp(text.data(), data, text.size()) == 0);
  SONDRAL_FUZZ_CHECK(TextWithinBlock(nullptr, size).empty());

  const std::optional<std::string> after = DataAfterHeading(text);
  const std::size_t lineFeed = text.find('\n');
  const bool expected = lineFeed != std::string::npos && text.size() - lineFeed >= 3;
  SONDRAL_FUZZ_CHECK(after.has_value() == expected);
  if (after) SONDRAL_FUZZ_CHECK(*after == text.substr(lineFeed + 1));
  return 0;
}
