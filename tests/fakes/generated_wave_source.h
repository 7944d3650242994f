#pragma once
// A wave source whose values a function makes: a file of a billion samples costs nothing, each read is recorded,
// and reads past a chosen sample fail as a disk's would.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "viewer/wave_source.h"

namespace sondral::testing {

class GeneratedWaveSource final : public WaveSource {
 public:
  GeneratedWaveSource(WaveFormat format, std::size_t frames, std::function<double(std::size_t)> valueAt)
      : format_(format), frames_(frames), valueAt_(std::move(valueAt)) {}

  [[nodiscard]] WaveFormat Format() const override { return format_; }
  [[nodiscard]] std::size_t Frames() const override { return frames_; }
  [[nodiscard]] std::vector<EnvelopeColumnOf<double>> Columns(std::size_t, std::size_t, std::size_t) const override {
    return {};
  }
  [[nodiscard]] std::vector<double> Values(std::size_t first, std::size_t count) const override {
    largestRead_ = std::max(largestRead_, count);
    ++reads_;
    if (first + count > failFrom_ || first + count > frames_) return {};
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = valueAt_(first + i);
    return values;
  }

  // Reads that reach sample `sample` or beyond come back empty.
  void FailFrom(std::size_t sample) { failFrom_ = sample; }
  [[nodiscard]] std::size_t LargestRead() const { return largestRead_; }
  [[nodiscard]] std::size_t Reads() const { return reads_; }

 private:
  WaveFormat format_;
  std::size_t frames_;
  std::function<double(std::size_t)> valueAt_;
  std::size_t failFrom_ = std::numeric_limits<std::size_t>::max();
  mutable std::size_t largestRead_ = 0;
  mutable std::size_t reads_ = 0;
};

}  // namespace sondral::testing
