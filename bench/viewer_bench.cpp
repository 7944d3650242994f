// The viewer's two long computations on the largest sample (2^24 16-bit samples of the test sine at 23166 Hz),
// each next to its yardstick: the spectrum next to scipy.signal.welch on the same samples (run through Debian's
// python3, $SONDRAL_PYTHON to choose another), the envelope next to a plain sum over the same bytes. Then opening
// a file as Quick Look does (read, envelope, spectrum), as time and peak memory, next to a plain read of the same
// bytes: a 1 GiB 16-bit mono file, and a 64 MiB 8-bit one for the memory rule.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
#include "platform/posix/posix_file_system.h"
#include "platform/threads.h"
#include "samplefiles/wav_reader.h"
#include "spectrum/welch_spectrum.h"
#include "viewer/envelope.h"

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

// --- Opening a file ---

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
constexpr std::uint64_t largeFileSamples = std::uint64_t{1} << 29;  // 1 GiB of 16-bit samples
constexpr std::uint64_t eightBitSamples = std::uint64_t{64} << 20;  // 64 MiB of 8-bit samples

std::string BenchDirectory() {
  const char* dir = std::getenv("SONDRAL_BENCH_DIR");
  return dir ? dir : "/tmp";
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A canonical 44-byte header and `samples` samples of the test sine, written in 1 MiB pieces; removed at the end.
std::string WriteTestFile(const std::string& name, std::uint16_t bits, std::uint64_t samples) {
  const std::string path = BenchDirectory() + "/sondral-viewer-bench-" + std::to_string(::getpid()) + "-" + name;
  const std::uint32_t width = bits / 8;
  const std::uint32_t rate = 48000;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples * width);
  std::vector<std::uint8_t> header{'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                   ' ', 16,  0,   0,   0, 1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                                   0,   0,   0,   0,   0, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  PutU32(header, 4, 36 + dataBytes);
  PutU32(header, 24, rate);
  PutU32(header, 28, rate * width);
  header[32] = static_cast<std::uint8_t>(width);
  header[34] = static_cast<std::uint8_t>(bits);
  PutU32(header, 40, dataBytes);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  std::vector<std::uint8_t> piece(mebibyte);
  for (std::uint64_t first = 0; first < samples; first += mebibyte / width) {
    for (std::size_t i = 0; i < mebibyte / width; ++i) {
      const std::int64_t n = static_cast<std::int64_t>(first + i);
      if (bits == 8) {
        piece[i] = TestSample8(n);
      } else {
        const auto value = static_cast<std::uint16_t>(TestSample16(n));
        piece[2 * i] = static_cast<std::uint8_t>(value);
        piece[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
      }
    }
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
  }
  if (!out) std::abort();
  return path;
}

const std::string& LargeFile() {
  static const std::string path = WriteTestFile("large.wav", 16, largeFileSamples);
  return path;
}

const std::string& EightBitFile() {
  static const std::string path = WriteTestFile("eight.wav", 8, eightBitSamples);
  return path;
}

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
std::uint64_t StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10);
  }
  std::abort();
}

// The peak of resident memory that `body` adds to the process's, in MiB: the kernel's high-water mark is set back
// to the present (clear_refs 5) before it runs.
template <typename Body>
double PeakMib(Body body) {
  const std::uint64_t before = StatusKib("VmRSS");
  std::ofstream("/proc/self/clear_refs") << "5";
  body();
  return static_cast<double>(StatusKib("VmHWM") - before) / 1024.0;
}

// What Quick Look does with a file: read it (in blocks, held at its own width), the waveform across 1000 columns,
// the spectrum on every processor.
std::uint64_t OpenAsQuickLookDoes(const std::string& path) {
  PosixFileSystem files;
  const WavReading reading = ReadWavFile(files, path);
  if (!reading.sample) {
    std::fprintf(stderr, "%s\n", reading.problem.c_str());
    std::abort();
  }
  const ChannelValues& channel = reading.sample->channels[0];
  benchmark::DoNotOptimize(ChannelEnvelope(channel, 0, ValueCount(channel), envelopeWidth));
  benchmark::DoNotOptimize(
      ChannelSpectrum(channel, FullScale(*reading.sample), reading.sample->rateHz, ProcessorCount()));
  return ValueCount(channel) * (reading.sample->bitsPerSample / 8);
}

// The yardstick: the whole file into one buffer with plain reads of 1 MiB.
void PlainRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) std::abort();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
  ::lseek(fd, 0, SEEK_SET);
  for (std::size_t filled = 0; filled < bytes.size();) {
    const ssize_t got = ::read(fd, bytes.data() + filled, std::min<std::size_t>(mebibyte, bytes.size() - filled));
    if (got <= 0) std::abort();
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  benchmark::DoNotOptimize(bytes.data());
}

void Open(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    std::uint64_t held = 0;
    state.counters["peak_mib"] = PeakMib([&] { held = OpenAsQuickLookDoes(path); });
    state.counters["held_mib"] = static_cast<double>(held) / mebibyte;
  }
}

void OpenLargeFile(benchmark::State& state) { Open(state, LargeFile()); }
void OpenEightBitFile(benchmark::State& state) { Open(state, EightBitFile()); }

void PlainReadLargeFile(benchmark::State& state) {
  for (auto _ : state) state.counters["peak_mib"] = PeakMib([] { PlainRead(LargeFile()); });
}

BENCHMARK(SpectrumOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->UseRealTime();
BENCHMARK(SpectrumScipy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(SpectrumOursPairedWithScipy)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(EnvelopeOurs)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK(EnvelopePlainSum)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK(EnvelopeOursPairedWithPlainSum)->Unit(benchmark::kMillisecond)->Iterations(41)->UseManualTime();
BENCHMARK(OpenLargeFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(PlainReadLargeFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(OpenEightBitFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// Prints as usual and keeps each case's median real time (ms) and each paired case's ratio for the comparison at
// the end.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medianMs;
  std::map<std::string, double> pairedRatio;
  std::map<std::string, double> medianCounter;  // "case/counter"
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto paired = run.counters.find("ours_over_baseline");
      if (paired != run.counters.end()) pairedRatio[run.run_name.function_name] = paired->second;
      if (run.aggregate_name != "median") continue;
      const std::string& args = run.run_name.args;
      medianMs[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) medianCounter[run.run_name.function_name + "/" + name] = counter;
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
  const auto counter = [&](const char* name) { return Of(r.medianCounter, name); };
  std::printf("Opening a 1 GiB 16-bit mono file (read, envelope, spectrum; the file in the page cache)\n");
  std::printf("  %-30s %9.1f ms   peak %7.1f MiB   held %7.1f MiB\n", "ours", Of(r, "OpenLargeFile"),
              counter("OpenLargeFile/peak_mib"), counter("OpenLargeFile/held_mib"));
  std::printf("  %-30s %9.1f ms   peak %7.1f MiB   ours/read %5.2f\n", "plain read of the same bytes",
              Of(r, "PlainReadLargeFile"), counter("PlainReadLargeFile/peak_mib"),
              Of(r, "OpenLargeFile") / Of(r, "PlainReadLargeFile"));
  const double held = counter("OpenEightBitFile/held_mib");
  std::printf("Opening a 64 MiB 8-bit file\n");
  std::printf("  %-30s %9.1f ms   peak %7.1f MiB   held %7.1f MiB   limit 1.25 x held + 16 = %.1f MiB\n", "ours",
              Of(r, "OpenEightBitFile"), counter("OpenEightBitFile/peak_mib"), held, 1.25 * held + 16);
}

}  // namespace
}  // namespace sondral

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  (void)sondral::SampleFile();  // made once, before any case is timed
  (void)sondral::LargeFile();
  (void)sondral::EightBitFile();
  sondral::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  sondral::PrintComparison(reporter);
  std::remove(sondral::SampleFile().c_str());
  std::remove(sondral::LargeFile().c_str());
  std::remove(sondral::EightBitFile().c_str());
  benchmark::Shutdown();
  return 0;
}
