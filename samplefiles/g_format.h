#pragma once
// Numbers as C's "%g" prints them: six significant digits, the shorter of fixed and exponent notation, trailing
// zeros removed, a point as decimal separator whatever the locale. Correctly rounded with exact ties to even and
// the same in every build; no printf, whose runtimes differ on ties (10.15625: "10.1562" or "10.1563").
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sondral {

inline constexpr std::size_t maxGTextLength = 13;  // "-1.79769e+308"
inline constexpr std::size_t gTextRoom = 24;       // bytes the writers below may touch at `out`

// Writes the text (no NUL) at `out` and returns its end.
char* FormatG(double value, char* out);

// Each number below 1000 as three ASCII digits, the first in the lowest byte (the order they have in memory), and
// in the top byte how many of them are left without the trailing zeros.
struct DigitTriples {
  std::uint32_t text[1000];
  constexpr DigitTriples() : text() {
    for (std::uint32_t i = 0; i < 1000; ++i) {
      const std::uint32_t kept = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
      text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16 | kept << 24;
    }
  }
};
inline constexpr DigitTriples digitTriples{};

// A number's text held in two words, the first character in the lowest byte of `first`, so that it can be kept
// in registers and written again with one or two stores.
struct LaidText {
  std::uint64_t first;
  std::uint64_t second;  // characters 8 to 15
  int length;

  // Writes the text (touching 16 bytes at `out`, or 8 when it is known to be short) and returns its end.
  template <bool mayBeLong = true>
  char* Put(char* out) const {
    std::memcpy(out, &first, sizeof first);
    if constexpr (mayBeLong) std::memcpy(out + 8, &second, sizeof second);
    return out + length;
  }
};

// Lays out numbers already rounded to six significant digits (100000 to 999999) whose decimal exponent is
// `exponent10`, that is digits × 10^(exponent10 - 5). Made once for a run of numbers of one decade.
class DigitsLayout {
 public:
  // "123.456" (the whole part is the digits before the point; its texts are at most 8 long), "0.00123456",
  // "1.23456e+07".
  enum class Kind { WholePart, FractionOnly, Exponent };

  explicit DigitsLayout(int exponent10);

  Kind LayoutKind() const { return kind_; }

  // The text of a positive number.
  LaidText Lay(std::uint32_t digits) const {
    switch (kind_) {
      case Kind::WholePart:
        return LayAs<Kind::WholePart>(digits);
      case Kind::FractionOnly:
        return LayAs<Kind::FractionOnly>(digits);
      case Kind::Exponent:
        break;
    }
    return LayAs<Kind::Exponent>(digits);
  }

  // Writes it (touching up to gTextRoom bytes at `out`) and returns its end.
  char* Apply(std::uint32_t digits, char* out) const { return Lay(digits).Put(out); }

  // The same for a layout known to be of `kind`, which leaves a loop over many numbers nothing to choose: the
  // digits in a word, the point moved in after the whole part, then what comes before or after them.
  template <Kind kind>
  LaidText LayAs(std::uint32_t digits) const {
    const std::uint32_t high = digitTriples.text[digits / 1000];
    const std::uint32_t low = digitTriples.text[digits % 1000];
    const std::uint64_t word = (high & tripleText) | std::uint64_t{low & tripleText} << 24;
    const int kept = (low >> 24) != 0 ? static_cast<int>(low >> 24) + 3 : static_cast<int>(high >> 24);
    if constexpr (kind == Kind::FractionOnly) {
      const int shift = 8 * whole_;  // "0." and zeros: 2 to 5 characters
      return {prefix_ | word << shift, word >> (64 - shift), whole_ + kept};
    } else {
      const std::uint64_t text = (word & wholeMask_) | pointAtWhole_ | ((word & ~wholeMask_) << 8);
      const int length = kept > whole_ ? kept + 1 : whole_;
      if constexpr (kind == Kind::WholePart) {
        return {text, 0, length};
      } else {
        const int shift = 8 * length;  // "1" or "1.2345": 1 to 7 characters
        const std::uint64_t mantissa = text & ((std::uint64_t{1} << shift) - 1);
        return {mantissa | exponentText_ << shift, exponentText_ >> (64 - shift), length + exponentLength_};
      }
    }
  }

 private:
  static_assert(std::endian::native == std::endian::little, "digit words are stored byte by byte, lowest first");
  static constexpr std::uint32_t tripleText = 0xFFFFFF;

  Kind kind_;
  int whole_;                   // digits before the point (1 for the exponent form); FractionOnly: length of "0.0..."
  std::uint64_t wholeMask_;     // the bytes of the whole part
  std::uint64_t pointAtWhole_;  // '.' in the byte after them
  std::uint64_t prefix_;        // FractionOnly: "0.0..."
  std::uint64_t exponentText_;  // "e+07"
  int exponentLength_;
};

// One number, with its sign.
char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out);

}  // namespace sondral
