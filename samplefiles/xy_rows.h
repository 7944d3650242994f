#pragma once
// The data rows of Sondral.dat for any range of samples, made straight into memory. Ranges are independent of
// each other, so parts of one file can be made at the same time.
#include <cstddef>
#include <cstdint>

#include "samplefiles/g_format.h"
#include "samplefiles/percent_column.h"
#include "samplefiles/xy_sample.h"

namespace sondral {

class XyRows {
 public:
  // `sample` (its buffer included) is not owned; it must hold the rows asked for.
  explicit XyRows(const XySample& sample);

  // Bytes that writing `rows` rows may touch.
  static constexpr std::size_t RoomFor(std::size_t rows) { return rows * maxRowLength + gTextRoom; }

  // Writes the rows of samples first .. first + count - 1 at `out` (with RoomFor(count) bytes of room) and
  // returns their end.
  char* Write(std::uint32_t first, std::size_t count, char* out);

 private:
  static constexpr std::size_t maxRowLength = maxGTextLength + PercentColumn::maxRowEndLength;

  template <std::size_t bytesPerSample>
  char* WriteRows(std::uint32_t first, std::size_t count, char* out);

  const std::uint8_t* bytes_;
  std::uint32_t rateHz_;
  bool sixteenBits_;
  PercentColumn percent_;
};

}  // namespace sondral
