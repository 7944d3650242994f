// The acquisition's loops through the port-access layer against the same loops on the bare simulated device,
// and a full test-mode run at the largest sample size against writing its file alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "acquisition/adc.h"
#include "acquisition/analysis_hand_off.h"
#include "acquisition/disk_sample_files.h"
#include "acquisition/run.h"
#include "samplefiles/wave_header.h"
#include "simulator/simulated_device.h"
#include "simulator/simulated_port_access.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_sound_input.h"
#include "tests/fakes/process_value_parts.h"
#include "tests/fakes/real_file_system.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/recording_run_seams.h"
#include "ui/bar_model.h"

namespace {

using namespace sondral;

// Each loop iteration reads samplesToRead = 1,048,578 samples, each summed from loopAveraging
// conversions. That is 33,554,496 conversions per iteration in both 16-bit cases.
constexpr std::int32_t loopSampleSize = 1 << 20;
constexpr std::int32_t loopAveraging = 32;
constexpr std::size_t samplesToRead = loopSampleSize + 2;
constexpr PortSet ports = PortSetFor(sim::simulatedBasePort);

// The counter's value is the conversions of all iterations. kIsRate divides it by the measured
// time and kInvert turns that rate into time per conversion, so the layer and bare-device cases
// read side by side.
void CountConversions(benchmark::State& state) {
  state.counters["ns/conversion"] =
      benchmark::Counter(static_cast<double>(samplesToRead) * loopAveraging * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The probe runs inside each timed iteration, so its cost counts with the loop. A result other
// than 1 marks the case failed with "no converter".
void SixteenBitThroughLayer(benchmark::State& state) {
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess layer(device);
  std::vector<std::int16_t> words(samplesToRead);
  for (auto _ : state) {
    if (ProbeAdc(layer, ports) != 1) state.SkipWithError("no converter");
    for (std::int16_t& word : words) {
      std::int16_t sum = 0;
      for (int c = 0; c < loopAveraging; ++c) sum = static_cast<std::int16_t>(sum + ReadConversion(layer, ports));
      word = sum;
    }
    benchmark::DoNotOptimize(words.data());
  }
  CountConversions(state);
}

// Baseline for SixteenBitThroughLayer. There is one ecr write per iteration where the probe was,
// then, per conversion, three control writes and two reads made on the device itself.
void SixteenBitBareDevice(benchmark::State& state) {
  sim::SimulatedDevice device;
  std::vector<std::int16_t> words(samplesToRead);
  for (auto _ : state) {
    device.Out(ports.ecrPort, 0x20);
    for (std::int16_t& word : words) {
      std::int16_t sum = 0;
      for (int c = 0; c < loopAveraging; ++c) {
        device.Out(ports.controlPort, 0x02);
        device.Out(ports.controlPort, 0x20);
        const int d = device.In(ports.basePort);
        const int s = device.In(ports.statusPort);
        device.Out(ports.controlPort, 0x00);
        // The data byte times four, plus two status bits, less 512: d = 128 with those bits 0
        // gives 0. If d spans 0 to 255, each value lies in -512..511, so 32 of them sum within
        // ±16,384 and fit int16.
        sum = static_cast<std::int16_t>(sum + (4 * d + ((s >> 4) & 3) - 512));
      }
      word = sum;
    }
    benchmark::DoNotOptimize(words.data());
  }
  CountConversions(state);
}

void EightBitBurstThroughLayer(benchmark::State& state) {
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess layer(device);
  std::vector<std::uint8_t> bytes(samplesToRead);
  for (auto _ : state) {
    if (ProbeAdc(layer, ports) != 1) state.SkipWithError("no converter");
    // One ReadBurst per iteration fills all samplesToRead bytes. The burst cases set no counter,
    // so only their times are compared.
    ReadBurst(layer, ports, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}

void EightBitBurstBareDevice(benchmark::State& state) {
  sim::SimulatedDevice device;
  std::vector<std::uint8_t> bytes(samplesToRead);
  for (auto _ : state) {
    // Baseline for the burst: one ecr and control setup, then every byte read straight from the
    // EPP data port.
    device.Out(ports.ecrPort, 0x20);
    device.Out(ports.controlPort, 0x00);
    for (std::uint8_t& byte : bytes) byte = device.In(ports.eppDataPort);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// The whole START in test mode at maxSampleSize, 16 bits: sine, Sondral.wav on the real disk.
void TestModeRunAtMaxSampleSize(benchmark::State& state) {
  testing::ScratchDirectory scratch;
  auto disk = testing::MakeRealFileSystem();
  ProcessValues values;
  values.paths = BuildPaths(scratch.Root() + "/", "/opt/Sondral.exe", nullptr);
  testing::RecordingMessageBoxes messages;
  BarModel bar(values, messages);
  // Sample size, averaging and the Test item are set through the bar as text and a menu click. All
  // of this happens before the run is built from values and the bar.
  bar.SetFieldText(NumericField::SampleSize, std::to_string(maxSampleSize));
  bar.SetFieldText(NumericField::Averaging, "6");
  bar.ClickMenuItem(MenuItem::Test);
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess layer(device);
  testing::FakeSystemMemory memory;
  memory.status = {0, 1ull << 40};
  testing::FakeClock clock;
  testing::EventLog log;
  testing::RecordingRunDisplay display(log);
  testing::ScriptedDelayer delayer(log);
  NoAnalysisHandOff analysis;
  testing::FakeSoundInput sound;  // a converter run never opens it
  SoundStream soundStream{sound};
  DiskSampleFiles files(*disk, messages, values.paths);
  AcquisitionRun run(testing::RunValuesOf(values), bar,
                     RunSeams{layer, memory, clock, delayer, display, analysis, files, messages, soundStream});
  // Every iteration is one whole StartRun on the same run object. Messages are checked only after
  // the last iteration, and the first one shown becomes the skip reason.
  for (auto _ : state) run.StartRun();
  if (!messages.shown.empty()) state.SkipWithError(messages.shown.front().c_str());
}

// Writing the same file alone: the disk's share of the run.
void WaveFileWriteAlone(benchmark::State& state) {
  testing::ScratchDirectory scratch;
  auto disk = testing::MakeRealFileSystem();
  // A wave header plus maxSampleSize + 1 16-bit words of one constant byte. A failed write marks
  // the case failed.
  std::vector<std::uint8_t> bytes(sizeof(WaveHeader) + (static_cast<std::size_t>(maxSampleSize) + 1) * 2, 0x5A);
  const std::string path = scratch.Path("Sondral.wav");
  for (auto _ : state) {
    if (!disk->WriteWholeFile(path, bytes)) state.SkipWithError("write failed");
  }
}

// Five repetitions each, compared by their medians: the machine is shared and single runs wander.
#define SONDRAL_PAIRED(name, seconds) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(seconds)->Repetitions(5)->ReportAggregatesOnly(true)
// Each repetition runs at least the given seconds, over five repetitions, and only aggregates are
// reported. The rows whose names end in _median are what RatioReporter reads.
SONDRAL_PAIRED(SixteenBitThroughLayer, 1.0);
SONDRAL_PAIRED(SixteenBitBareDevice, 1.0);
SONDRAL_PAIRED(EightBitBurstThroughLayer, 0.5);
SONDRAL_PAIRED(EightBitBurstBareDevice, 0.5);
SONDRAL_PAIRED(TestModeRunAtMaxSampleSize, 1.0);
SONDRAL_PAIRED(WaveFileWriteAlone, 1.0);

// The console report, then each measured time over its baseline's: CPU time for the port loops (the machine is
// shared, CPU time is the steadier measure), real time for the run against the disk (the disk's time is waiting).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Both maps are keyed by name, so a later row with the same name replaces an earlier one. Times
  // are in milliseconds for all six cases, so each ratio has no unit.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      cpuTime_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      realTime_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("16-bit loop, layer / bare device (CPU)", cpuTime_, "SixteenBitThroughLayer", "SixteenBitBareDevice");
    Ratio("8-bit burst, layer / bare device (CPU)", cpuTime_, "EightBitBurstThroughLayer", "EightBitBurstBareDevice");
    Ratio("test-mode run / its file write (real)", realTime_, "TestModeRunAtMaxSampleSize", "WaveFileWriteAlone");
  }

 private:
  using Times = std::map<std::string, double>;
  // Prints nothing if either median is missing or zero, as when a filter drops one case of the
  // pair. Medians of 2.4 ms and 0.8 ms print 3.000.
  static void Ratio(const char* label, const Times& times, const std::string& measured, const std::string& baseline) {
    const double m = FindTime(times, measured);
    const double b = FindTime(times, baseline);
    if (m > 0 && b > 0) std::printf("%-40s %.3f\n", label, m / b);
  }
  // Prefix and suffix together find "SixteenBitThroughLayer_median" for "SixteenBitThroughLayer".
  // The map is walked in name order, the first match wins, and 0 means none was found.
  static double FindTime(const Times& times, const std::string& prefix) {
    for (const auto& [name, time] : times) {
      if (name.rfind(prefix, 0) == 0 && name.ends_with("_median")) return time;
    }
    return 0;
  }
  Times cpuTime_;
  Times realTime_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
