#pragma once
// What a waveform plot reads its samples through, so that the plot does not care where they are: a channel of a
// file held in memory today, a file read in blocks or a live input later. The plot asks for no more than it
// draws: the least and the greatest value of each pixel column, or the values themselves when zoomed in closer
// than a sample per column.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "samplefiles/wav_reader.h"
#include "viewer/envelope.h"

namespace sondral {

struct WaveFormat {
  std::uint32_t rateHz = 0;
  std::uint16_t bitsPerSample = 16;  // of integer samples; floating point is 32-bit
  bool floatingPoint = false;
};

// A plot's value axis, bottom to top.
struct ValueAxis {
  double low = 0;
  double high = 0;
};

// Integer codes from -2^(bits-1) to 2^(bits-1) - 1; floating point from -1 to 1.
[[nodiscard]] ValueAxis WaveValueAxis(const WaveFormat& format);

class WaveSource {
 public:
  WaveSource() = default;
  WaveSource(const WaveSource&) = default;
  WaveSource& operator=(const WaveSource&) = default;
  virtual ~WaveSource() = default;

  [[nodiscard]] virtual WaveFormat Format() const = 0;
  [[nodiscard]] virtual std::size_t Frames() const = 0;
  // The least and the greatest value of each of `width` columns over samples [first, first + count), the columns
  // split as MakeEnvelope splits them (envelope.h). Asked only with count >= width >= 1 and the samples within
  // Frames(). Empty when the samples cannot be had (a read that failed): the plot then draws no trace.
  [[nodiscard]] virtual std::vector<EnvelopeColumnOf<double>> Columns(std::size_t first, std::size_t count,
                                                                      std::size_t width) const = 0;
  // Samples [first, first + count), within Frames(); empty when they cannot be had.
  [[nodiscard]] virtual std::vector<double> Values(std::size_t first, std::size_t count) const = 0;
};

// What a plot `width` columns wide draws of samples [first, first + count) (clamped to the source), by
// MakeEnvelope's rule: the columns when there are at least as many samples as columns, else each sample as a point
// at the first column of its share. A value further off the value axis (WaveValueAxis) than the axis is long is
// drawn at that distance: a floating-point sample of 1e30 would put its pixel beyond what an int holds.
[[nodiscard]] EnvelopeOf<double> SourceEnvelope(const WaveSource& source, std::size_t first, std::size_t count,
                                                std::size_t width);

// One channel of a sample held in memory (`QuickLookLoad`'s). Not owned: the sample must outlive the source.
class HeldChannel final : public WaveSource {
 public:
  HeldChannel(const WavSample& sample, std::size_t channel) : sample_(&sample), channel_(channel) {}

  [[nodiscard]] WaveFormat Format() const override;
  [[nodiscard]] std::size_t Frames() const override { return sample_->Frames(); }
  [[nodiscard]] std::vector<EnvelopeColumnOf<double>> Columns(std::size_t first, std::size_t count,
                                                              std::size_t width) const override;
  [[nodiscard]] std::vector<double> Values(std::size_t first, std::size_t count) const override;
  [[nodiscard]] std::size_t Channel() const { return channel_; }

 private:
  const WavSample* sample_;
  std::size_t channel_;
};

}  // namespace sondral
