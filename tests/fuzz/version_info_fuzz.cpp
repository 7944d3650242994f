// A version resource block of any content: read only within its bounds (the block is a heap block of exactly
// its size), bytes after the root node never change what is read, strings come out as ASCII or '?',
// and a fixed version is four 16-bit numbers read from behind the signature.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "ui/version_info.h"

namespace sondral {
namespace {

bool IsFixedVersion(const std::string& text) {
  int numbers = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t dot = std::min(text.find('.', at), text.size());
    const std::string number = text.substr(at, dot - at);
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(number) > 0xFFFF || (number.size() > 1 && number[0] == '0')) {
      return false;
    }
    ++numbers;
    at = dot + 1;
  }
  return numbers == 4;
}

bool HasSignatureAtAFourByteBoundary(std::span<const std::uint8_t> block) {
  for (std::size_t at = 0; at + 16 <= block.size(); at += 4) {
    if (block[at] == 0xBD && block[at + 1] == 0x04 && block[at + 2] == 0xEF && block[at + 3] == 0xFE) return true;
  }
  return false;
}

struct Reading {
  std::optional<std::string> fileVersion, companyName, fixed;
  bool operator==(const Reading&) const = default;
};

Reading Read(std::span<const std::uint8_t> block) {
  return {VersionString(block, "FileVersion"), VersionString(block, "CompanyName"), FixedFileVersion(block)};
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(copy.get(), data, size);
  const std::span<const std::uint8_t> block(copy.get(), size);
  const Reading reading = Read(block);

  for (const std::optional<std::string>* text : {&reading.fileVersion, &reading.companyName}) {
    if (!*text) continue;
    SONDRAL_FUZZ_CHECK((*text)->size() <= size / 2);
    for (const char c : **text) SONDRAL_FUZZ_CHECK(c > 0);  // ASCII or '?', never a NUL
  }
  if (reading.fixed) {
    SONDRAL_FUZZ_CHECK(IsFixedVersion(*reading.fixed));
    SONDRAL_FUZZ_CHECK(HasSignatureAtAFourByteBoundary(block));
  }

  // The root node's length bounds everything read: the same block followed by more bytes reads the same.
  if (size >= 2) {
    const std::size_t rootLength = static_cast<std::size_t>(block[0] | block[1] << 8);
    if (rootLength <= size) {
      std::vector<std::uint8_t> longer(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(rootLength));
      longer.insert(longer.end(), {0xFF, 0xFF, 0x00, 0x01, 0xBD, 0x04, 0xEF, 0xFE});
      SONDRAL_FUZZ_CHECK(Read(std::span<const std::uint8_t>(longer).first(rootLength)) == Read(longer));
    }
  }
  return 0;
}
