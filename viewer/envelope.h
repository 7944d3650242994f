#pragma once
// The waveform as the viewer draws it across a given number of pixel columns.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "samplefiles/channel_values.h"

namespace sondral {

// In the samples' own type, so the columns are found in their width (eight or more samples per instruction).
template <typename Value>
struct EnvelopeColumnOf {
  Value min = 0;
  Value max = 0;
  friend bool operator==(const EnvelopeColumnOf&, const EnvelopeColumnOf&) = default;
};

template <typename Value>
struct EnvelopePointOf {
  std::size_t column = 0;  // where the sample is drawn
  Value value = 0;
};

// Exactly one of the two is filled (neither for no samples or no columns).
template <typename Value>
struct EnvelopeOf {
  std::vector<EnvelopeColumnOf<Value>> columns;  // at least as many samples as columns: one entry per column
  std::vector<EnvelopePointOf<Value>> points;    // fewer samples than columns: one entry per sample
};

using EnvelopeColumn = EnvelopeColumnOf<std::int16_t>;
using EnvelopePoint = EnvelopePointOf<std::int16_t>;
using Envelope = EnvelopeOf<std::int16_t>;

// `range`: the samples shown, n of them, across `width` columns.
//  - n >= width: column c holds samples [c × n / width, (c + 1) × n / width) (integer division, products in 64
//    bits), so every sample lies in exactly one column, the columns' counts differ by at most one, and the longer
//    ones are spread evenly; each column gives the least and the greatest of its samples.
//  - n < width: sample i is a point at column i × width / n, the first column of the share it would have.
[[nodiscard]] Envelope MakeEnvelope(std::span<const std::int16_t> range, std::size_t width);

// The share boundary i × count / parts of that rule, in 64 bits: the product overflows a 32-bit size_t on long
// samples.
[[nodiscard]] std::size_t EnvelopeShare(std::size_t i, std::size_t count, std::size_t parts);

// The same rule over samples [first, first + count) of one channel, whatever its type, in values a plot can scale.
[[nodiscard]] EnvelopeOf<double> ChannelEnvelope(const ChannelValues& values, std::size_t first, std::size_t count,
                                                 std::size_t width);

}  // namespace sondral
