/*
 * Makes data rows for a range of samples. Write picks the sample width once, and WriteRows lets
 * TimeColumn write each x value while PercentColumn appends each y value and the row end.
 */
#include "samplefiles/xy_rows.h"

#include <bit>
#include <cstring>

#include "samplefiles/time_column.h"

namespace sondral {
namespace {

// The assert is needed because 16-bit samples are copied into a uint16_t as they lie, with no byte
// swapping.
static_assert(std::endian::native == std::endian::little, "16-bit samples are read as the machine's words");

template <std::size_t bytesPerSample>
std::uint16_t SampleAt(const std::uint8_t* bytes, std::size_t i) {
  if constexpr (bytesPerSample == 1) {
    return bytes[i];
  } else {
    std::uint16_t word;  // little-endian, as the machine stores it
    // memcpy allows an unaligned buffer.
    std::memcpy(&word, bytes + 2 * i, sizeof word);
    return word;
  }
}

}  // namespace

XyRows::XyRows(const XySample& sample)
    : bytes_(sample.bufferBytes.data()),
      rateHz_(sample.sampleRate),
      sixteenBits_(sample.bitsPerSample == 16),
      percent_(sample.bitsPerSample) {}

char* XyRows::Write(std::uint32_t first, std::size_t count, char* out) {
  return sixteenBits_ ? WriteRows<2>(first, count, out) : WriteRows<1>(first, count, out);
}

template <std::size_t bytesPerSample>
char* XyRows::WriteRows(std::uint32_t first, std::size_t count, char* out) {
  // The pointer starts at sample `first`, so n counts from the start of the range.
  const std::uint8_t* samples = bytes_ + std::size_t{first} * bytesPerSample;
  TimeColumn time(rateHz_, first);
  return time.Write(count, out, [this, samples](char* end, std::size_t n) {
    return percent_.AppendRowEnd(SampleAt<bytesPerSample>(samples, n), end);
  });
}

}  // namespace sondral
