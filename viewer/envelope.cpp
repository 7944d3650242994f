/*
 * Reduces a run of samples to what a plot of a given width draws. Make splits the run into column
 * shares with EnvelopeShare and takes each share's least and greatest value through MinMax; when
 * the run is shorter than the width, it places each sample at a column of its own instead.
 * ChannelEnvelope reaches the channel's held type through std::visit and builds the envelope in
 * that type. Only then does Widened turn it into doubles, so the scan runs in the samples' own
 * width.
 */
#include "viewer/envelope.h"

#include <algorithm>

namespace sondral {
namespace {

// A plain loop over a contiguous run in the samples' own width, so that the compiler makes it vector code with
// eight or more samples per instruction.
template <typename Value>
EnvelopeColumnOf<Value> MinMax(std::span<const Value> run) {
  // Seeding from run[0] needs a non-empty run: once count >= width, each share floor((c+1)n/w) −
  // floor(cn/w) holds at least one sample.
  Value low = run[0];
  Value high = run[0];
  for (const Value value : run) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  return EnvelopeColumnOf<Value>{low, high};
}

template <typename Value>
EnvelopeOf<Value> Make(std::span<const Value> range, std::size_t width) {
  EnvelopeOf<Value> envelope;
  const std::size_t count = range.size();
  if (count == 0 || width == 0) return envelope;
  if (count < width) {
    envelope.points.reserve(count);
    // For example, 3 samples across 10 columns land at columns 0, 3 and 6.
    for (std::size_t i = 0; i < count; ++i) envelope.points.push_back({EnvelopeShare(i, width, count), range[i]});
    return envelope;
  }
  envelope.columns.reserve(width);
  for (std::size_t c = 0; c < width; ++c) {
    // For example, 10 samples in 4 columns give shares starting at 0, 2, 5 and 7 and ending at 10,
    // so they hold 2, 3, 2 and 3 samples.
    const std::size_t first = EnvelopeShare(c, count, width);
    envelope.columns.push_back(MinMax(range.subspan(first, EnvelopeShare(c + 1, count, width) - first)));
  }
  return envelope;
}

template <typename Value>
EnvelopeOf<double> Widened(const EnvelopeOf<Value>& envelope) {
  EnvelopeOf<double> wide;
  wide.columns.reserve(envelope.columns.size());
  for (const auto& column : envelope.columns)
    wide.columns.push_back({static_cast<double>(column.min), static_cast<double>(column.max)});
  wide.points.reserve(envelope.points.size());
  for (const auto& point : envelope.points) wide.points.push_back({point.column, static_cast<double>(point.value)});
  return wide;
}

}  // namespace

std::size_t EnvelopeShare(std::size_t i, std::size_t count, std::size_t parts) {
  return static_cast<std::size_t>(std::uint64_t{i} * count / parts);
}

Envelope MakeEnvelope(std::span<const std::int16_t> range, std::size_t width) { return Make(range, width); }

EnvelopeOf<double> ChannelEnvelope(const ChannelValues& values, std::size_t first, std::size_t count,
                                   std::size_t width) {
  return std::visit(
      [&](const auto& held) {
        // subspan needs [first, first + count) within the channel's held samples; nothing here
        // clamps it.
        const auto shown = std::span(held).subspan(first, count);
        return Widened(Make(std::span<const typename decltype(shown)::value_type>(shown), width));
      },
      values);
}

}  // namespace sondral
