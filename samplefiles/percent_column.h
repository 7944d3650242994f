#pragma once
// The y column of the XY file: a sample as percent of full scale, printed as "%g" prints the double quotient.
// A sample takes at most 65536 values, so each text is made once, when first met, and copied after that.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sondral {

class PercentColumn {
 public:
  // 16: signed 16-bit samples / 327.68; otherwise unsigned 8-bit samples, 128 as zero, / 1.28.
  explicit PercentColumn(std::uint16_t bitsPerSample);

  // Writes the text of a sample (touching 16 bytes at `out`) and returns its end. `sample` is the 16-bit word as
  // unsigned, or the byte.
  char* Append(std::uint16_t sample, char* out) {
    Text& text = texts_[sample];
    if (text[lengthAt] == 0) Make(sample, text);
    std::memcpy(out, text.data(), text.size());  // a fixed-size copy: one 16-byte move
    return out + text[lengthAt];
  }

 private:
  static constexpr std::size_t lengthAt = 15;
  using Text = std::array<char, 16>;  // the text, then its length in the last byte (0: not made yet)

  void Make(std::uint16_t sample, Text& text) const;

  bool sixteenBits_;
  std::vector<Text> texts_;
};

}  // namespace sondral
