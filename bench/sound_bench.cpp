// The sound card capture's own cost: 10 s of 96 kHz audio through the fake device, handing the buffers back and
// copying them into the sample, as a share of one core; next to the fake device recording the same audio alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "acquisition/sound_capture.h"
#include "tests/fakes/fake_sound_input.h"

namespace {

using namespace sondral;

constexpr int rateHz = 96000;
constexpr std::int32_t audioSeconds = 10;
constexpr std::int32_t sampleSize = rateHz * audioSeconds - 2;  // N + 2 samples: exactly 10 s
constexpr std::uint64_t samplesPerPoll = rateHz / 200;          // a poll per 5 ms of audio

// Percent of one core per second of audio: CPU time over audio time, x 100.
void CountCoreShare(benchmark::State& state) {
  state.counters["core_percent"] =
      benchmark::Counter(static_cast<double>(audioSeconds) * static_cast<double>(state.iterations()) / 100,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Ramp(testing::FakeSoundDevice& device) {
  device.signal = [](std::uint64_t i) { return static_cast<std::int16_t>(i); };
}

void CaptureThroughFake(benchmark::State& state) {
  testing::FakeSoundInput input;
  input.prepare = Ramp;
  for (auto _ : state) {
    SoundCapture capture(input, {0, rateHz, sampleSize});
    std::uint32_t nowMs = 0;
    CapturePhase phase = capture.Start(nowMs);
    while (phase == CapturePhase::Recording) {
      input.device->Produce(samplesPerPoll);
      nowMs += 5;
      phase = capture.Poll(nowMs);
    }
    if (phase != CapturePhase::Done) state.SkipWithError(capture.Message().c_str());
    benchmark::DoNotOptimize(capture.Samples().data());
  }
  CountCoreShare(state);
}

// Baseline: the fake device recording the same audio into a ring that something else empties at no cost.
void FakeDeviceAlone(benchmark::State& state) {
  testing::FakeSoundInput input;
  input.prepare = Ramp;
  const SoundCaptureFormat format = CaptureFormatFor(0, rateHz);
  for (auto _ : state) {
    SoundOpenResult opened = input.Open(format);
    testing::FakeSoundDevice& device = *input.device;
    for (std::uint64_t recorded = 0; recorded < static_cast<std::uint64_t>(sampleSize) + 2;
         recorded += samplesPerPoll) {
      device.Produce(samplesPerPoll);
      while (!device.returned.empty()) {
        device.filled[static_cast<std::size_t>(device.returned.front())] = 0;
        device.queued.push_back(device.returned.front());
        device.returned.pop_front();
      }
    }
    benchmark::DoNotOptimize(device.buffers.data());
  }
  CountCoreShare(state);
}

BENCHMARK(CaptureThroughFake)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FakeDeviceAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
