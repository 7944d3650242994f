// Quick Look's curve fit over 2^20 samples, a sine and an exponential, each next to scipy.optimize.curve_fit on
// the same values with the same curve, the same starting values (ours) and the analytic Jacobian (run through
// Debian's python3, $SONDRAL_PYTHON to choose another); and the memory a fit of 2^24 samples takes beyond them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fitting/fit_curve.h"
#include "platform/threads.h"

namespace sondral {
namespace {

constexpr std::size_t sampleCount = std::size_t{1} << 20;
constexpr double rateHz = 23166;

struct Case {
  const char* name;
  FitKind kind;
  std::vector<double> made;  // the curve's parameters
  const char* scipyCurve;    // the same curve and its Jacobian as Python lambdas of t and the parameters
  const char* scipyJacobian;
};

const Case sineCase{"sine",
                    FitKind{FitModel::Sine},
                    {9000.0, 437.25, 0.7, -300.0},
                    "lambda t, a, f, p, c: a * np.sin(2 * np.pi * f * t + p) + c",
                    "lambda t, a, f, p, c: np.stack([np.sin(2 * np.pi * f * t + p), a * np.cos(2 * np.pi * f * t + "
                    "p) * 2 * np.pi * t, a * np.cos(2 * np.pi * f * t + p), np.ones_like(t)], axis=1)"};
const Case exponentialCase{"exponential",
                           FitKind{FitModel::Exponential},
                           {20000.0, 9.0, -1000.0},
                           "lambda t, a, tau, c: a * np.exp(-t / tau) + c",
                           "lambda t, a, tau, c: np.stack([np.exp(-t / tau), a * np.exp(-t / tau) * t / tau ** 2, "
                           "np.ones_like(t)], axis=1)"};

// The curve plus seeded noise of ±400, rounded to 16 bits.
std::vector<std::int16_t> MakeSample(const Case& c, std::size_t count) {
  std::vector<std::int16_t> values(count);
  std::uint32_t state = 0x12345678;
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double noise = 400.0 * ((static_cast<double>(state >> 16) - 32768) / 32768.0);
    const double value = CurveAt(c.kind, c.made, static_cast<double>(i) / rateHz) + noise;
    values[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(value), -32768, 32767));
  }
  return values;
}

const std::vector<std::int16_t>& Sample(const Case& c) {
  static std::map<const Case*, std::vector<std::int16_t>> samples;
  auto& sample = samples[&c];
  if (sample.empty()) sample = MakeSample(c, sampleCount);
  return sample;
}

FitSamples SamplesOf(const std::vector<std::int16_t>& values) {
  FitSamples samples;
  samples.values = std::span<const std::int16_t>(values);
  samples.rateHz = rateHz;
  return samples;
}

FitResult Fit(const Case& c, unsigned workers) { return FitCurve(c.kind, SamplesOf(Sample(c)), FitOptions{workers}); }

// The samples as raw little-endian words for the Python side; removed at the end.
std::string SampleFile(const Case& c) {
  const std::string path = "/tmp/sondral-fit-bench-" + std::to_string(::getpid()) + "-" + c.name + ".raw";
  static std::map<std::string, bool> written;
  if (!written[path]) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(Sample(c).data()),
              static_cast<std::streamsize>(Sample(c).size() * sizeof(std::int16_t)));
    if (!out) std::abort();
    written[path] = true;
  }
  return path;
}

std::string StartList(const Case& c) {
  static std::map<const Case*, std::string> lists;
  std::string& list = lists[&c];
  if (list.empty()) {
    const FitResult fit = Fit(c, 1);
    for (const double value : fit.start) {
      char text[40];
      std::snprintf(text, sizeof text, "%.17g,", value);
      list += text;
    }
  }
  return list;
}

// One Python process per call: it reads the samples as float64, fits once to warm up and once timed, and prints
// the seconds of the timed fit and its function evaluations.
double ScipySeconds(const Case& c) {
  const char* python = std::getenv("SONDRAL_PYTHON");
  const std::string command =
      std::string(python ? python : "/usr/bin/python3") +
      " -c 'import sys, time, numpy as np, scipy.optimize\n"
      "y = np.fromfile(sys.argv[1], dtype=\"<i2\").astype(np.float64)\n"
      "t = np.arange(len(y)) * (1.0 / " +
      std::to_string(rateHz) + ")\nf = " + c.scipyCurve + "\njac = " + c.scipyJacobian + "\np0 = [" + StartList(c) +
      "]\n"
      "run = lambda: scipy.optimize.curve_fit(f, t, y, p0=p0, jac=jac, full_output=True)\n"
      "run()\n"
      "start = time.perf_counter(); out = run(); print(time.perf_counter() - start, out[2][\"nfev\"])' " +
      SampleFile(c);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) std::abort();
  double seconds = NAN;
  int evaluations = 0;
  if (std::fscanf(pipe, "%lf %d", &seconds, &evaluations) != 2) seconds = NAN;
  if (::pclose(pipe) != 0 || std::isnan(seconds)) {
    std::fprintf(stderr, "scipy did not run: %s\n", command.c_str());
    std::abort();
  }
  return seconds;
}

template <typename Body>
double Seconds(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

unsigned WorkersOf(std::int64_t arg) { return arg == 0 ? ProcessorCount() : static_cast<unsigned>(arg); }

// Ours and scipy in alternating pairs (each order in turn), so that both meet the same moment's load. The counter
// `ours_over_scipy` is the median of the pairs' ratios; the time is ours.
void Paired(benchmark::State& state, const Case& c) {
  const unsigned workers = WorkersOf(state.range(0));
  std::vector<double> ratios;
  std::size_t evaluations = 0;
  for (auto _ : state) {
    double ours = 0;
    double scipy = 0;
    const auto fit = [&] {
      const FitResult result = Fit(c, workers);
      if (result.status != FitStatus::Fitted) std::abort();
      evaluations = result.evaluations;
    };
    if (ratios.size() % 2 == 0) {
      ours = Seconds(fit);
      scipy = ScipySeconds(c);
    } else {
      scipy = ScipySeconds(c);
      ours = Seconds(fit);
    }
    ratios.push_back(ours / scipy);
    state.SetIterationTime(ours);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ours_over_scipy"] = ratios[ratios.size() / 2];
  state.counters["workers"] = workers;
  state.counters["evaluations"] = static_cast<double>(evaluations);
}

void SineOursPairedWithScipy(benchmark::State& state) { Paired(state, sineCase); }
void ExponentialOursPairedWithScipy(benchmark::State& state) { Paired(state, exponentialCase); }

// A line of /proc/self/status in KiB.
double StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::char_traits<char>::length(field), nullptr);
  }
  return NAN;
}

// The largest sample's fit: the process's peak resident memory during the fit less what it held before (the
// sample made and touched), the peak mark reset first through /proc/self/clear_refs.
void PeakMemoryOfLargestFit(benchmark::State& state) {
  const std::vector<std::int16_t> sample = MakeSample(sineCase, std::size_t{1} << 24);
  double growthMiB = 0;
  for (auto _ : state) {
    {
      std::ofstream clear("/proc/self/clear_refs");
      clear << "5";
    }
    const double before = StatusKiB("VmRSS:");
    const FitResult fit = FitCurve(sineCase.kind, SamplesOf(sample), FitOptions{ProcessorCount()});
    if (fit.status != FitStatus::Fitted) std::abort();
    growthMiB = (StatusKiB("VmHWM:") - before) / 1024;
  }
  state.counters["sample_MiB"] = static_cast<double>(sample.size() * sizeof(std::int16_t)) / (1 << 20);
  state.counters["fit_peak_growth_MiB"] = growthMiB;
}

BENCHMARK(PeakMemoryOfLargestFit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SineOursPairedWithScipy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ExponentialOursPairedWithScipy)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// Prints as usual and keeps each paired case's ratio for the summary at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ratio;
  std::map<std::string, double> oursMs;
  std::map<std::string, double> growthMiB;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      if (const auto found = run.counters.find("ours_over_scipy"); found != run.counters.end()) {
        ratio[name] = found->second;
        oursMs[name] = run.GetAdjustedRealTime();
      }
      if (const auto found = run.counters.find("fit_peak_growth_MiB"); found != run.counters.end()) {
        growthMiB["growth"] = found->second;
      }
    }
  }
};

void PrintSummary(const ComparingReporter& r) {
  std::printf("\nFits of %zu 16-bit samples, ours against scipy.optimize.curve_fit (median of the pairs' ratios)\n",
              sampleCount);
  for (const char* model : {"Sine", "Exponential"}) {
    for (const char* arg : {"0", "1"}) {
      const std::string name = std::string(model) + "OursPairedWithScipy/" + arg;
      const auto ratio = r.ratio.find(name);
      if (ratio == r.ratio.end()) continue;
      const std::string workers = arg[0] == '0' ? std::to_string(ProcessorCount()) + " workers" : "one worker";
      std::printf("  %-12s %-10s ours %8.1f ms   ours/scipy %5.2f%s\n", model, workers.c_str(), r.oursMs.at(name),
                  ratio->second, arg[0] == '0' ? "   (target <= 0.5)" : "");
    }
  }
  if (const auto growth = r.growthMiB.find("growth"); growth != r.growthMiB.end()) {
    std::printf("Fit of 2^24 samples (32 MiB): peak memory beyond the sample %.1f MiB\n", growth->second);
  }
}

}  // namespace
}  // namespace sondral

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sondral::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  sondral::PrintSummary(reporter);
  for (const sondral::Case* c : {&sondral::sineCase, &sondral::exponentialCase}) {
    std::remove(sondral::SampleFile(*c).c_str());
  }
  benchmark::Shutdown();
  return 0;
}
