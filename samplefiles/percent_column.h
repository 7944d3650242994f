#pragma once
// The y column of the XY file: a sample as percent of full scale, printed as "%g" prints the double quotient.
// A sample takes at most 65536 values, so each text is made once, when first met, and copied after that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sondral {

class PercentColumn {
 public:
  static constexpr std::size_t maxRowEndLength = 14;  // " -0.00305176\r\n"

  // 16: signed 16-bit samples / 327.68; otherwise unsigned 8-bit samples, 128 as zero, / 1.28.
  explicit PercentColumn(std::uint16_t bitsPerSample);

  // Writes the end of a row: a blank, the text of a sample and CR LF (touching 16 bytes at `out`), and returns
  // its end. `sample` is the 16-bit word as unsigned, or the byte.
  char* AppendRowEnd(std::uint16_t sample, char* out) {
    const RowEnd& rowEnd = RowEndOf(sample);
    std::memcpy(out, rowEnd.data(), rowEnd.size());  // a fixed-size copy: one 16-byte move
    return out + rowEnd[lengthAt];
  }

  // The text alone (touching 16 bytes at `out`).
  char* Append(std::uint16_t sample, char* out) {
    const RowEnd& rowEnd = RowEndOf(sample);
    std::memcpy(out, rowEnd.data() + 1, rowEnd.size() - 1);
    return out + rowEnd[lengthAt] - 3;
  }

 private:
  static constexpr std::size_t lengthAt = 15;
  using RowEnd = std::array<char, 16>;  // the row's end, then its length in the last byte (0: not made yet)
  static_assert(maxRowEndLength < lengthAt);

  const RowEnd& RowEndOf(std::uint16_t sample) {
    RowEnd& rowEnd = rowEnds_[sample];
    if (rowEnd[lengthAt] == 0) Make(sample, rowEnd);
    return rowEnd;
  }
  void Make(std::uint16_t sample, RowEnd& rowEnd) const;

  bool sixteenBits_;
  std::vector<RowEnd> rowEnds_;
};

}  // namespace sondral
