#pragma once
// Takes an input apart into the values a harness needs. Running out of bytes gives zeros and empty texts, so
// every input, even an empty one, is a valid case and a short input stays short.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sondral::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  bool Empty() const { return at_ >= bytes_.size(); }
  std::uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
  bool Bool() { return (Byte() & 1) != 0; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | static_cast<std::uint32_t>(U16()) << 16; }
  std::uint64_t U64() { return static_cast<std::uint64_t>(U32()) | static_cast<std::uint64_t>(U32()) << 32; }
  // 0 .. count - 1 (count > 0).
  std::size_t Below(std::size_t count) { return Byte() % count; }

  // A length byte, then that many bytes (at most what is left).
  std::vector<std::uint8_t> Bytes() { return Take(Byte()); }
  std::string Text() {
    const std::vector<std::uint8_t> bytes = Bytes();
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::uint8_t> Take(std::size_t count) {
    const std::size_t n = std::min(count, bytes_.size() - std::min(at_, bytes_.size()));
    std::vector<std::uint8_t> taken(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return taken;
  }
  std::vector<std::uint8_t> Rest() { return Take(bytes_.size()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace sondral::fuzz
