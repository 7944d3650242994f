#include "viewer/envelope.h"

#include <algorithm>

namespace sondral {
namespace {

// The share boundary i × count / parts; 64 bits because the product overflows a 32-bit size_t on long samples.
std::size_t Share(std::size_t i, std::size_t count, std::size_t parts) {
  return static_cast<std::size_t>(std::uint64_t{i} * count / parts);
}

// A plain loop over a contiguous run in the samples' own width, so that the compiler makes it vector code with
// eight or more samples per instruction.
EnvelopeColumn MinMax(std::span<const std::int16_t> run) {
  std::int16_t low = run[0];
  std::int16_t high = run[0];
  for (const std::int16_t value : run) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  return EnvelopeColumn{low, high};
}

}  // namespace

Envelope MakeEnvelope(std::span<const std::int16_t> range, std::size_t width) {
  Envelope envelope;
  const std::size_t count = range.size();
  if (count == 0 || width == 0) return envelope;
  if (count < width) {
    envelope.points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) envelope.points.push_back({Share(i, width, count), range[i]});
    return envelope;
  }
  envelope.columns.reserve(width);
  for (std::size_t c = 0; c < width; ++c) {
    const std::size_t first = Share(c, count, width);
    envelope.columns.push_back(MinMax(range.subspan(first, Share(c + 1, count, width) - first)));
  }
  return envelope;
}

}  // namespace sondral
