#pragma once
// The waveform as the viewer draws it across a given number of pixel columns.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sondral {

struct EnvelopeColumn {
  std::int16_t min = 0;
  std::int16_t max = 0;
  friend bool operator==(const EnvelopeColumn&, const EnvelopeColumn&) = default;
};

struct EnvelopePoint {
  std::size_t column = 0;  // where the sample is drawn
  std::int16_t value = 0;
};

// Exactly one of the two is filled (neither for no samples or no columns).
struct Envelope {
  std::vector<EnvelopeColumn> columns;  // at least as many samples as columns: one entry per column
  std::vector<EnvelopePoint> points;    // fewer samples than columns: one entry per sample
};

// `range`: the samples shown, n of them, across `width` columns.
//  - n >= width: column c holds samples [c × n / width, (c + 1) × n / width) (integer division, products in 64
//    bits), so every sample lies in exactly one column, the columns' counts differ by at most one, and the longer
//    ones are spread evenly; each column gives the least and the greatest of its samples.
//  - n < width: sample i is a point at column i × width / n, the first column of the share it would have.
[[nodiscard]] Envelope MakeEnvelope(std::span<const std::int16_t> range, std::size_t width);

}  // namespace sondral
