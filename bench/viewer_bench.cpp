// The viewer's two long computations on the largest sample (2^24 16-bit samples of the test sine at 23166 Hz),
// each next to its yardstick: the spectrum next to scipy.signal.welch on the same samples (run through Debian's
// python3, $SONDRAL_PYTHON to choose another), the envelope next to a plain sum over the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "acquisition/test_signal.h"
#include "platform/threads.h"
#include "viewer/envelope.h"
#include "viewer/welch_spectrum.h"

namespace sondral {
namespace {

constexpr std::size_t sampleCount = std::size_t{1} << 24;
constexpr double rateHz = 23166;
constexpr std::size_t envelopeWidth = 1000;

const std::vector<std::int16_t>& Samples() {
  static const std::vector<std::int16_t> samples = [] {
    std::vector<std::int16_t> values(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) values[i] = TestSample16(static_cast<std::int64_t>(i));
    return values;
  }();
  return samples;
}

// The samples as raw little-endian words for the Python side; removed at the end.
const std::string& SampleFile() {
  static const std::string path = [] {
    const std::string p = "/tmp/sondral-viewer-bench-" + std::to_string(::getpid()) + ".raw";
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(Samples().data()),
              static_cast<std::streamsize>(Samples().size() * sizeof(std::int16_t)));
    if (!out) std::abort();
    return p;
  }();
  return path;
}

void Spectrum(unsigned workers) { benchmark::DoNotOptimize(WelchSpectrum(Samples(), 32767, rateHz, workers)); }

// One Python process per call: it reads the samples, converts them to float64 (scipy's faster and exact path for
// 16-bit integers; given int16 it works in single precision and takes longer here), runs welch once to warm up and
// once timed, and prints the seconds of the timed run.
double ScipySeconds() {
  const char* python = std::getenv("SONDRAL_PYTHON");
  const std::string command =
      std::string(python ? python : "/usr/bin/python3") +
      " -c 'import sys, time, numpy, scipy.signal\n"
      "x = numpy.fromfile(sys.argv[1], dtype=\"<i2\").astype(numpy.float64)\n"
      "run = lambda: scipy.signal.welch(x, fs=23166, window=\"hann\", nperseg=65536, noverlap=32768, "
      "detrend=\"constant\", scaling=\"spectrum\", average=\"mean\")\n"
      "run()\n"
      "start = time.perf_counter(); run(); print(time.perf_counter() - start)' " +
      SampleFile();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) std::abort();
  double seconds = NAN;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = NAN;
  if (::pclose(pipe) != 0 || std::isnan(seconds)) {
    std::fprintf(stderr, "scipy did not run: %s\n", command.c_str());
    std::abort();
  }
  return seconds;
}

void Envelope() { benchmark::DoNotOptimize(MakeEnvelope(Samples(), envelopeWidth)); }

// The limit of any pass over the samples: their bytes read once, summed as 64-bit words (wrapping), which costs
// the processor less than the reading.
void PlainSum() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(Samples().data());
  const std::size_t words = Samples().size() * sizeof(std::int16_t) / sizeof(std::uint64_t);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < words; ++i) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i * sizeof word, sizeof word);
    sum += word;
  }
  benchmark::DoNotOptimize(sum);
}

template <typename Body>
double Seconds(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ours and its yardstick in alternating pairs (each order in turn), so that both meet the same moment's load: on
// a shared machine the load drifts between separate cases. The counter `ours_over_baseline` is the median of the
// pairs' ratios; the time is ours.
template <typename Ours, typename Baseline>
void Paired(benchmark::State& state, Ours ours, Baseline baselineSeconds) {
  std::vector<double> ratios;
  for (auto _ : state) {
    double oursSeconds = 0;
    double baseline = 0;
    if (ratios.size() % 2 == 0) {
      oursSeconds = Seconds(ours);
      baseline = baselineSeconds();
    } else {
      baseline = baselineSeconds();
      oursSeconds = Seconds(ours);
    }
    ratios.push_back(oursSeconds / baseline);
    state.SetIterationTime(oursSeconds);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ours_over_baseline"] = ratios[ratios.size() / 2];
}

void SpectrumOurs(benchmark::State& state) {
  const unsigned workers = state.range(0) == 0 ? ProcessorCount() : static_cast<unsigned>(state.range(0));
  for (auto _ : state) Spectrum(workers);
  state.counters["workers"] = workers;
}

void SpectrumScipy(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(ScipySeconds());
}

void SpectrumOursPairedWithScipy(benchmark::State& state) {
  Paired(
      state, [] { Spectrum(ProcessorCount()); }, ScipySeconds);
}

void EnvelopeOurs(benchmark::State& state) {
  for (auto _ : state) Envelope();
}

void EnvelopePlainSum(benchmark::State& state) {
  for (auto _ : state) PlainSum();
}

void EnvelopeOursPairedWithPlainSum(benchmark::State& state) {
  Paired(state, Envelope, [] { return Seconds(PlainSum); });
}

BENCHMARK(SpectrumOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->UseRealTime();
BENCHMARK(SpectrumScipy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(SpectrumOursPairedWithScipy)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(EnvelopeOurs)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK(EnvelopePlainSum)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK(EnvelopeOursPairedWithPlainSum)->Unit(benchmark::kMillisecond)->Iterations(41)->UseManualTime();

// Prints as usual and keeps each case's median real time (ms) and each paired case's ratio for the comparison at
// the end.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medianMs;
  std::map<std::string, double> pairedRatio;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto paired = run.counters.find("ours_over_baseline");
      if (paired != run.counters.end()) pairedRatio[run.run_name.function_name] = paired->second;
      if (run.aggregate_name != "median") continue;
      const std::string& args = run.run_name.args;
      medianMs[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedRealTime();
    }
  }
};

double Of(const std::map<std::string, double>& figures, const std::string& name) {
  const auto found = figures.find(name);
  return found == figures.end() ? NAN : found->second;
}

double Of(const ComparingReporter& r, const std::string& name) { return Of(r.medianMs, name); }

void PrintComparison(const ComparingReporter& r) {
  const double ours = Of(r, "SpectrumOurs/0");
  const double scipy = Of(r, "SpectrumScipy");
  std::printf("\nMedian of the rounds (ms).\nSpectrum of %zu 16-bit samples (Welch, 65536-sample segments)\n",
              sampleCount);
  const std::string allWorkers = "ours, " + std::to_string(ProcessorCount()) + " workers";
  std::printf("  %-30s %9.1f   ours/scipy %5.2f   (separate blocks)\n", allWorkers.c_str(), ours, ours / scipy);
  std::printf("  %-30s %9.1f   ours/scipy %5.2f\n", "ours, one worker", Of(r, "SpectrumOurs/1"),
              Of(r, "SpectrumOurs/1") / scipy);
  std::printf("  %-30s %9.1f\n", "scipy.signal.welch", scipy);
  std::printf("  ours and scipy in alternating pairs:      ours/scipy %5.2f   (target <= 0.5)\n",
              Of(r.pairedRatio, "SpectrumOursPairedWithScipy"));
  const double envelope = Of(r, "EnvelopeOurs");
  const double limit = Of(r, "EnvelopePlainSum");
  std::printf("Envelope of %zu samples, %zu columns\n", sampleCount, envelopeWidth);
  std::printf("  %-30s %9.1f   ours/limit %5.2f   (separate blocks)\n", "ours", envelope, envelope / limit);
  std::printf("  %-30s %9.1f   (the memory-read limit)\n", "plain sum of the same bytes", limit);
  std::printf("  ours and the sum in alternating pairs:    ours/limit %5.2f   (target <= 2)\n",
              Of(r.pairedRatio, "EnvelopeOursPairedWithPlainSum"));
}

}  // namespace
}  // namespace sondral

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  (void)sondral::SampleFile();  // made once, before any case is timed
  sondral::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  sondral::PrintComparison(reporter);
  std::remove(sondral::SampleFile().c_str());
  benchmark::Shutdown();
  return 0;
}
