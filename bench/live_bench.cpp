// The live view's processing of a sound stream, per frame as its timer asks (30 frames per second): the trigger
// search and sweep of 20 ms, the sweep's min/max columns for a plot 700 pixels wide, and the averaged spectrum of
// the newest 4096 samples, on a 96 kHz stream; as a share of one core per second of audio. Next to it, the same
// frames with no spectrum, and the spectrum alone: which part costs what.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "acquisition/live_sweeps.h"
#include "spectrum/live_spectrum.h"
#include "viewer/envelope.h"

namespace {

using namespace sondral;

constexpr std::uint32_t rateHz = 96000;
constexpr int framesPerSecond = 30;
constexpr std::size_t samplesPerFrame = rateHz / framesPerSecond;
constexpr std::size_t spectrumSize = 4096;
constexpr std::size_t plotColumns = 700;
constexpr int audioSeconds = 10;

// Ten seconds of a 1234.5 Hz tone at 40 % of full scale with a little noise: a trigger in every period.
const std::vector<std::int16_t>& Stream() {
  static const std::vector<std::int16_t> samples = [] {
    std::vector<std::int16_t> made(static_cast<std::size_t>(rateHz) * audioSeconds);
    std::mt19937 noise(7);
    std::normal_distribution<double> codes(0, 30);
    for (std::size_t i = 0; i < made.size(); ++i) {
      made[i] = static_cast<std::int16_t>(std::lround(
          13107 * std::sin(2 * 3.14159265358979323846 * 1234.5 * static_cast<double>(i) / rateHz) + codes(noise)));
    }
    return made;
  }();
  return samples;
}

// Percent of one core: CPU time over the audio's time, × 100.
void CountCoreShare(benchmark::State& state) {
  state.counters["core_percent"] =
      benchmark::Counter(static_cast<double>(audioSeconds) * static_cast<double>(state.iterations()) / 100,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Frames(benchmark::State& state, bool sweeps, bool spectrum) {
  const std::vector<std::int16_t>& stream = Stream();
  const LiveSweepSettings settings{.mode = TriggerMode::Normal,
                                   .rule = {TriggerSlope::Rising, 250, 10},
                                   .sweepMs = 20,
                                   .preTriggerPercent = 10,
                                   .rateHz = rateHz};
  for (auto _ : state) {
    LiveSweeps live(settings);
    LiveSpectrum spectra;
    std::vector<std::int16_t> sweep;
    for (std::size_t at = spectrumSize; at + samplesPerFrame <= stream.size(); at += samplesPerFrame) {
      const std::span<const std::int16_t> fresh(stream.data() + at, samplesPerFrame);
      if (sweeps) {
        live.Feed(fresh);
        if (live.TakeSweep(sweep)) benchmark::DoNotOptimize(MakeEnvelope(sweep, plotColumns));
      }
      if (spectrum) {
        const std::span<const std::int16_t> newest(stream.data() + at + samplesPerFrame - spectrumSize, spectrumSize);
        benchmark::DoNotOptimize(spectra.Update(newest, rateHz, true).levelDb.data());
      }
    }
  }
  CountCoreShare(state);
}

void WholeFrame(benchmark::State& state) { Frames(state, true, true); }
void SweepsAlone(benchmark::State& state) { Frames(state, true, false); }
void SpectrumAlone(benchmark::State& state) { Frames(state, false, true); }

BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SweepsAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SpectrumAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
