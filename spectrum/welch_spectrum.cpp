#include "spectrum/welch_spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <exception>
#include <optional>
#include <type_traits>
#include <unsupported/Eigen/FFT>

#include "platform/threads.h"
#include "platform/workers.h"
#include "spectrum/chirp_transform.h"

namespace sondral {
namespace {

// Segments summed together before the blocks' sums are added in order. Fixed, so that the result does not depend
// on the number of workers; 16 gives each worker many blocks.
constexpr std::size_t segmentsPerBlock = 16;
constexpr double pi = 3.14159265358979323846;

// Single precision in the transform: twice as fast as double, and its rounding (about 1e-7 of a segment's
// amplitude) moves a bin 80 dB below full scale by less than 0.001 dB. Means, windows and sums stay double.
using Fft = Eigen::FFT<float>;

struct Segments {
  std::size_t length = 0;  // samples
  std::size_t step = 0;    // samples from one segment's start to the next one's
  std::size_t count = 0;
  std::size_t bins = 0;
};

std::vector<double> PeriodicHann(std::size_t length) {
  if (length == 1) return {1.0};  // as scipy has it: a one-sample window is 1, not 0
  std::vector<double> window(length);
  for (std::size_t i = 0; i < length; ++i) {
    window[i] = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(length));
  }
  return window;
}

// One worker's transform and buffers: Eigen's FFT in float where the length factors into small primes, the chirp
// transform in double where it does not.
class SegmentPower {
 public:
  // `narrowWindow`: the window in single precision, as the transform takes its input (half the cache it takes).
  // `scale`: what each sample less its mean is multiplied by before the transform (SampleScale).
  SegmentPower(const std::vector<double>& window, const std::vector<float>& narrowWindow, double scale)
      : window_(window), narrowWindow_(narrowWindow), scale_(scale) {
    if (NeedsChirpTransform(window.size())) {
      chirp_.emplace(window.size());
      chirpInput_.resize(window.size());
    } else {
      input_.resize(window.size());
    }
  }

  // Adds |X(k)|² of both segments (each as AddTo takes it) to sums[k]. Transformed together as one complex signal
  // z = a + ib, whose transform Z gives |A(k)|² + |B(k)|² = (|Z(k)|² + |Z(N-k)|²) / 2 exactly: one complex
  // transform costs less than two real ones, and the parts need not be taken apart since only their power counts.
  template <typename Value>
  void AddPairTo(std::span<const Value> a, std::span<const Value> b, std::vector<double>& sums) {
    if (chirp_ || a.size() == 1) {
      AddTo(a, sums);
      AddTo(b, sums);
      return;
    }
    const double meanA = Mean(a);
    const double meanB = Mean(b);
    for (std::size_t i = 0; i < a.size(); ++i) {
      input_[i] = {static_cast<float>((a[i] - meanA) * scale_) * narrowWindow_[i],
                   static_cast<float>((b[i] - meanB) * scale_) * narrowWindow_[i]};
    }
    fft_.fwd(output_, input_);
    const std::size_t n = output_.size();
    for (std::size_t k = 0; k < sums.size(); ++k) {
      const std::complex<float> z = output_[k];
      const std::complex<float> mirror = output_[k == 0 ? 0 : n - k];
      const double power = static_cast<double>(std::norm(z)) + static_cast<double>(std::norm(mirror));
      sums[k] += power / 2;
    }
  }

  // Adds |X(k)|² of the segment, its mean removed and windowed, to sums[k].
  template <typename Value>
  void AddTo(std::span<const Value> segment, std::vector<double>& sums) {
    if (segment.size() == 1) return;  // less its mean a lone sample is 0 (and Eigen's transform takes no 1 point)
    const double mean = Mean(segment);
    if (chirp_) {
      for (std::size_t i = 0; i < segment.size(); ++i) chirpInput_[i] = (segment[i] - mean) * scale_ * window_[i];
      chirp_->AddPower(chirpInput_, sums);
      return;
    }
    for (std::size_t i = 0; i < segment.size(); ++i) {
      input_[i] = {static_cast<float>((segment[i] - mean) * scale_) * narrowWindow_[i], 0.0f};
    }
    fft_.fwd(output_, input_);
    for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += static_cast<double>(std::norm(output_[k]));
  }

 private:
  // Integers summed exactly (2^16 samples of 32 bits fit into 64), floating point in double.
  template <typename Value>
  static double Mean(std::span<const Value> segment) {
    using Sum = std::conditional_t<std::is_floating_point_v<Value>, double, std::int64_t>;
    Sum total = 0;
    for (const Value value : segment) total += value;
    return static_cast<double>(total) / static_cast<double>(segment.size());
  }

  const std::vector<double>& window_;
  const std::vector<float>& narrowWindow_;
  double scale_;
  Fft fft_;
  std::vector<std::complex<float>> input_;
  std::vector<std::complex<float>> output_;
  std::optional<ChirpTransform> chirp_;
  std::vector<double> chirpInput_;
};

// Hands out the blocks, one at a time, to whichever worker asks, and adds their sums into the total in block order
// as soon as each one's predecessors are in: only blocks done ahead of an earlier one wait, so the sums held stay a
// few blocks' worth however long the sample (all of them at once took a quarter of the samples' own memory for
// 16-bit samples, more than all of it for 8-bit ones). A failed worker stops the others.
class BlockQueue {
 public:
  BlockQueue(std::size_t count, std::size_t bins, WelchProgress* progress)
      : count_(count), progress_(progress), waiting_(count), total_(bins, 0.0) {}

  [[nodiscard]] std::optional<std::size_t> Take() {
    LockHeld held(lock_);
    if (progress_ && progress_->stop.load()) stopped_ = true;
    if (stopped_ || next_ == count_) return std::nullopt;
    return next_++;
  }
  void Done(std::size_t block, std::vector<double> sums) {
    std::size_t done = 0;
    {
      LockHeld held(lock_);
      waiting_[block] = std::move(sums);
      for (; added_ < count_ && !waiting_[added_].empty(); ++added_) {
        for (std::size_t k = 0; k < total_.size(); ++k) total_[k] += waiting_[added_][k];
        std::vector<double>().swap(waiting_[added_]);
      }
      done = ++done_;
    }
    if (progress_ && progress_->onBlockDone) progress_->onBlockDone(done, count_);
  }
  void Stop() {
    LockHeld held(lock_);
    stopped_ = true;
  }
  // Once every worker has ended: the sum over all blocks.
  std::vector<double> TakeTotal() { return std::move(total_); }

 private:
  Lock lock_;
  std::size_t next_ = 0;
  std::size_t done_ = 0;
  std::size_t added_ = 0;  // blocks in the total
  std::size_t count_;
  WelchProgress* progress_;
  bool stopped_ = false;
  std::vector<std::vector<double>> waiting_;  // sums of blocks done before an earlier one
  std::vector<double> total_;
};

// The sum of |X(k)|² over all segments: each block's in segment order, the blocks' added in block order.
template <typename Value>
std::vector<double> SumBlocks(std::span<const Value> samples, const Segments& segments,
                              const std::vector<double>& window, double scale, unsigned workers,
                              WelchProgress* progress) {
  const std::size_t blocks = (segments.count + segmentsPerBlock - 1) / segmentsPerBlock;
  const std::size_t workerCount = std::clamp<std::size_t>(workers, 1, blocks);
  const std::vector<float> narrowWindow(window.begin(), window.end());
  BlockQueue queue(blocks, segments.bins, progress);
  const auto work = [&](std::size_t) {
    // Each worker makes its own buffers on its own thread, so that no two workers' buffers meet in memory.
    SegmentPower power(window, narrowWindow, scale);
    while (const std::optional<std::size_t> block = queue.Take()) {
      const std::size_t end = std::min(segments.count, (*block + 1) * segmentsPerBlock);
      const auto at = [&](std::size_t segment) { return samples.subspan(segment * segments.step, segments.length); };
      std::vector<double> sums(segments.bins, 0.0);  // made by the worker that sums into it
      std::size_t segment = *block * segmentsPerBlock;
      for (; segment + 1 < end; segment += 2) power.AddPairTo(at(segment), at(segment + 1), sums);
      if (segment < end) power.AddTo(at(segment), sums);
      queue.Done(*block, std::move(sums));
    }
  };
  RunWorkers(workerCount, work, [&] { queue.Stop(); });
  return queue.TakeTotal();
}

// The mean power per bin, scaled as scipy's 'spectrum' (1 / (sum of the window)²) and made one-sided (every bin
// but 0 and, for an even length, the last doubled), in dB relative to a full-scale sine's power fullScale² / 2.
std::vector<double> Levels(const std::vector<double>& total, const Segments& segments,
                           const std::vector<double>& window, double fullScale) {
  double windowSum = 0;
  for (const double w : window) windowSum += w;
  const double scale = 1.0 / (windowSum * windowSum * static_cast<double>(segments.count));
  const double reference = fullScale * fullScale / 2.0;
  const std::size_t lastDoubled = segments.length % 2 == 0 ? segments.bins - 2 : segments.bins - 1;
  std::vector<double> levels(total.size());
  for (std::size_t k = 0; k < total.size(); ++k) {
    const double power = total[k] * scale * (k >= 1 && k <= lastDoubled ? 2.0 : 1.0);
    levels[k] = power > 0 ? std::max(silenceDb, 10.0 * std::log10(power / reference)) : silenceDb;
  }
  return levels;
}

// 1, or for floating-point samples beyond any integer's range a power of two that brings the largest to within 1:
// a segment's transform sums 65536 of them, and its power their square, which single precision holds only up to
// 3.4e38 (float samples up to that would read as infinite levels, and their peak as not a number). A power of two
// changes no digit of a sample, and the levels, relative to the full scale scaled alike, stay as they are.
template <typename Value>
double SampleScale(std::span<const Value> samples) {
  if constexpr (std::is_floating_point_v<Value>) {
    double largest = 0;
    for (const Value value : samples) largest = std::max(largest, std::abs(static_cast<double>(value)));
    if (!(largest > 0x1p32)) return 1.0;
    int exponent = 0;
    (void)std::frexp(largest, &exponent);  // largest < 2^exponent
    return std::ldexp(1.0, -exponent);
  } else {
    (void)samples;
    return 1.0;
  }
}

template <typename Value>
Spectrum Compute(std::span<const Value> samples, double fullScale, double rateHz, unsigned workers,
                 WelchProgress* progress) {
  Spectrum spectrum;
  if (samples.empty()) return spectrum;
  Segments segments;
  segments.length = std::min(samples.size(), maxSegmentLength);
  segments.step = segments.length - segments.length / 2;
  segments.count = (samples.size() - segments.length) / segments.step + 1;
  segments.bins = segments.length / 2 + 1;
  const std::vector<double> window = PeriodicHann(segments.length);

  const double scale = SampleScale(samples);
  const std::vector<double> total = SumBlocks(samples, segments, window, scale, workers, progress);
  if (progress && progress->stop.load()) return spectrum;  // some blocks were never summed
  spectrum.binHz = rateHz / static_cast<double>(segments.length);
  spectrum.segmentLength = segments.length;
  spectrum.segmentCount = segments.count;
  spectrum.levelDb = Levels(total, segments, window, fullScale * scale);
  return spectrum;
}

}  // namespace

Spectrum WelchSpectrum(std::span<const std::int16_t> samples, double fullScale, double rateHz, unsigned workers,
                       WelchProgress* progress) {
  return Compute(samples, fullScale, rateHz, workers, progress);
}

Spectrum ChannelSpectrum(const ChannelValues& values, double fullScale, double rateHz, unsigned workers,
                         WelchProgress* progress) {
  return std::visit(
      [&](const auto& held) {
        using Value = typename std::decay_t<decltype(held)>::value_type;
        return Compute(std::span<const Value>(held), fullScale, rateHz, workers, progress);
      },
      values);
}

}  // namespace sondral
