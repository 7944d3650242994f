/*
 * Turns a WaveSource into what a plot draws, and lets one channel of an in-memory sample serve as
 * such a source. SourceEnvelope clamps the range to Frames(). When there are at least as many
 * samples as columns it asks the source for each column's extremes; otherwise it asks for the
 * values themselves, placed by EnvelopeShare. Either way every value is capped at one axis length
 * beyond the axis. HeldChannel reads through a pointer to a sample it does not own.
 */
#include "viewer/wave_source.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <variant>

namespace sondral {

ValueAxis WaveValueAxis(const WaveFormat& format) {
  // For 16 bits fullScale is 2^15 = 32768, so the integer axis runs from -32768 to 32767.
  const double fullScale = format.floatingPoint ? 1.0 : std::ldexp(1.0, format.bitsPerSample - 1);
  return {-fullScale, format.floatingPoint ? fullScale : fullScale - 1};
}

EnvelopeOf<double> SourceEnvelope(const WaveSource& source, std::size_t first, std::size_t count, std::size_t width) {
  EnvelopeOf<double> envelope;
  const std::size_t frames = source.Frames();
  // first is clamped before count so that frames - first cannot wrap; a start past the end leaves
  // count 0.
  first = std::min(first, frames);
  count = std::min(count, frames - first);
  if (count == 0 || width == 0) return envelope;
  const ValueAxis axis = WaveValueAxis(source.Format());
  const double reach = axis.high - axis.low;
  const auto drawn = [&](double value) { return std::clamp(value, axis.low - reach, axis.high + reach); };
  if (count >= width) {
    envelope.columns = source.Columns(first, count, width);
    for (EnvelopeColumnOf<double>& column : envelope.columns) column = {drawn(column.min), drawn(column.max)};
    return envelope;
  }
  const std::vector<double> values = source.Values(first, count);
  envelope.points.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    envelope.points.push_back({EnvelopeShare(i, width, count), drawn(values[i])});
  }
  return envelope;
}

WaveFormat HeldChannel::Format() const { return {sample_->rateHz, sample_->bitsPerSample, sample_->floatingPoint}; }

std::vector<EnvelopeColumnOf<double>> HeldChannel::Columns(std::size_t first, std::size_t count,
                                                           std::size_t width) const {
  // In the samples' own type: the columns of millions of samples are found eight or more at a time.
  return ChannelEnvelope(sample_->channels[channel_], first, count, width).columns;
}

std::vector<double> HeldChannel::Values(std::size_t first, std::size_t count) const {
  return std::visit(
      [&](const auto& held) {
        const auto shown = std::span(held).subspan(first, count);
        return std::vector<double>(shown.begin(), shown.end());
      },
      sample_->channels[channel_]);
}

}  // namespace sondral
