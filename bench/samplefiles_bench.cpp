// Sondral.dat and Sondral.wav for the largest sample (2^24 16-bit samples), each writer next to its baselines.
// Files go to $SONDRAL_BENCH_DIR (default /tmp), which should be a real file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/constants.h"
#include "platform/message_boxes.h"
#include "platform/posix/posix_file_system.h"
#include "samplefiles/wav_file.h"
#include "samplefiles/xy_file.h"
#include "samplefiles/xy_text.h"

namespace sondral {
namespace {

// Every Sondral.dat and Sondral.wav case writes largestN + 1 samples, the count PrintComparison
// prints.
constexpr std::int32_t largestN = maxSampleSize;
// PrintComparison multiplies this case's median by (largestN + 1) / (perRowN + 1). With largestN
// at 2^24 that is 16,777,217 / 65,537, just under 256.
constexpr std::int32_t perRowN = 1 << 16;  // the write-per-row baseline is measured on this many and scaled
constexpr std::uint32_t rateHz = 23166;

// Any message from a writer is printed to stderr and aborts the program. A writer that reports an
// error therefore ends the whole run instead of being timed as a success.
class SilentMessages : public MessageBoxes {
 public:
  void Show(std::string_view text) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
};

// The process id in the name keeps concurrent runs in the same base directory apart.
std::string Directory() {
  const char* dir = std::getenv("SONDRAL_BENCH_DIR");
  return std::string(dir ? dir : "/tmp") + "/sondral-bench-" + std::to_string(::getpid());
}

const std::string& Dir() {
  // The directory is created once, on first use. A failing mkdir aborts, as happens for a leftover
  // directory of the same name or a missing base directory.
  static const std::string dir = [] {
    const std::string d = Directory();
    if (::mkdir(d.c_str(), 0755) != 0) std::abort();
    return d;
  }();
  return dir;
}

std::string PathOf(const char* name) { return Dir() + "/" + name; }

// The run's test signal (a sine of about 128 samples), N + 2 little-endian words.
const std::vector<std::uint8_t>& SampleBuffer() {
  // A step of 3.14159 × 0.015625, about π/64 per sample, repeats every 128 samples. Each word is
  // rounded to nearest and is at most 32765 in size, so it fits int16; it is stored low byte
  // first, so i = 32 gives 32765 as FD 7F.
  static const std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> bytes(2 * (std::size_t{largestN} + 2));
    for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
      const auto word = static_cast<std::int16_t>(std::floor(std::sin(i * 3.14159 * 0.015625) * 32765 + 0.5));
      bytes[2 * i] = static_cast<std::uint8_t>(word & 0xFF);
      bytes[2 * i + 1] = static_cast<std::uint8_t>((word >> 8) & 0xFF);
    }
    return bytes;
  }();
  return buffer;
}

XySample Sample(std::int32_t n) { return {SampleBuffer(), n, 16, rateHz}; }

void RemoveAll() {
  // unlink fails for a missing file and that failure is ignored, so this runs the same on an
  // already empty directory.
  for (const char* name : {"Sondral.dat", "Sondral.wav", "SondralOld.wav", "baseline"}) ::unlink(PathOf(name).c_str());
}

// Repeats write until every byte is out, since one call may take fewer bytes than asked. A return
// of zero or below aborts.
void WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0) std::abort();
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Truncates, so each round writes the baseline file from empty, just as the writers start after
// RemoveAll.
int CreateBaseline() { return ::open(PathOf("baseline").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); }

// Runs `body` once per iteration on an empty directory (emptying it is not timed).
template <typename Body>
void Measure(benchmark::State& state, Body body) {
  for (auto _ : state) {
    // Emptying is kept out of the timing so every body starts with no earlier file. The final
    // RemoveAll leaves the directory empty for main's rmdir.
    state.PauseTiming();
    RemoveAll();
    state.ResumeTiming();
    body();
  }
  RemoveAll();
}

double Percent16(const std::vector<std::uint8_t>& buffer, std::size_t i) {
  // Rebuilds the little-endian word; the int16 cast restores the sign. Bytes 03 80 give 0x8003,
  // which is -32765, before the division by percentScale16.
  return static_cast<std::int16_t>(buffer[2 * i] | buffer[2 * i + 1] << 8) / percentScale16;
}

// Keeps nothing: what our XY writer costs without the file system.
class DiscardingFileSystem : public PosixFileSystem {
 public:
  // Returns a file that drops every write and reports success, and Rename also reports success.
  // The XY writer therefore runs in full with no file system work, while other calls go to
  // PosixFileSystem.
  std::unique_ptr<WritableFile> Create(const std::string&) override { return std::make_unique<Discarded>(); }
  bool Rename(const std::string&, const std::string&) override { return true; }

 private:
  class Discarded : public WritableFile {
   public:
    bool Write(std::span<const std::uint8_t> bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      return true;
    }
    bool Close() override { return true; }
  };
};

// --- Sondral.dat ---

void XyOurs(benchmark::State& state) {
  PosixFileSystem files;
  SilentMessages messages;
  Measure(state, [&] {
    if (!WriteXyFile(files, messages, PathOf("Sondral.dat"), Sample(largestN))) std::abort();
  });
}

void XyOursWithoutDisk(benchmark::State& state) {
  DiscardingFileSystem files;
  SilentMessages messages;
  Measure(state, [&] {
    if (!WriteXyFile(files, messages, PathOf("Sondral.dat"), Sample(largestN))) std::abort();
  });
}

// The same on one worker (no thread): what making the text costs a single processor.
void XyOursWithoutDiskOneWorker(benchmark::State& state) {
  DiscardingFileSystem files;
  // Starts from DefaultXyChunking and changes only the worker count. WriteXyText is called
  // directly, with no message boxes.
  XyChunking oneWorker = DefaultXyChunking();
  oneWorker.workers = 1;
  Measure(state, [&] {
    std::unique_ptr<WritableFile> file = files.Create(PathOf("Sondral.dat"));
    if (!WriteXyText(*file, Sample(largestN), oneWorker)) std::abort();
  });
}

void XyFprintf(benchmark::State& state) {
  const std::vector<std::uint8_t>& buffer = SampleBuffer();
  Measure(state, [&] {
    std::FILE* file = std::fopen(PathOf("baseline").c_str(), "wb");
    std::fwrite(TimeSeriesDescription.data(), 1, TimeSeriesDescription.size(), file);
    // Writes rows 0 to largestN inclusive, with time in milliseconds: i = 23166 is 1000 ms at a
    // rateHz of 23166.
    for (std::size_t i = 0; i <= largestN; ++i)
      std::fprintf(file, "%g %g\r\n", i * 1000.0 / rateHz, Percent16(buffer, i));
    if (std::fclose(file) != 0) std::abort();
  });
}

// The behaviour as first specified: one write call per row, from a 100-byte line.
void XyWritePerRow(benchmark::State& state) {
  const std::vector<std::uint8_t>& buffer = SampleBuffer();
  Measure(state, [&] {
    const int fd = CreateBaseline();
    WriteAll(fd, reinterpret_cast<const std::uint8_t*>(TimeSeriesDescription.data()), TimeSeriesDescription.size());
    // 100 bytes hold two %g values and CRLF. Only perRowN + 1 rows are written, one write call
    // each.
    char line[100];
    for (std::size_t i = 0; i <= perRowN; ++i) {
      const int length = std::snprintf(line, sizeof line, "%g %g\r\n", i * 1000.0 / rateHz, Percent16(buffer, i));
      WriteAll(fd, reinterpret_cast<const std::uint8_t*>(line), static_cast<std::size_t>(length));
    }
    ::close(fd);
  });
}

// What our writer writes, read back once.
const std::vector<std::uint8_t>& XyBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    PosixFileSystem files;
    SilentMessages messages;
    if (!WriteXyFile(files, messages, PathOf("Sondral.dat"), Sample(largestN))) std::abort();
    std::FILE* file = std::fopen(PathOf("Sondral.dat").c_str(), "rb");
    // Reads at most 512 MiB and shrinks the vector to the count fread returns. Being static, the
    // writer runs only once per process, and the next RemoveAll deletes the file it leaves.
    std::vector<std::uint8_t> content(static_cast<std::size_t>(512) << 20);
    content.resize(std::fread(content.data(), 1, content.size(), file));
    std::fclose(file);
    return content;
  }();
  return bytes;
}

// The limit: the same bytes, already in memory, in one write call.
void XyOneWrite(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = XyBytes();
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  Measure(state, [&] {
    const int fd = CreateBaseline();
    WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0) std::abort();
  });
}

// Ours and the limit in alternating pairs (each pair in both orders in turn), so that both meet the same moment's
// load: on a shared machine the load drifts between the separate blocks of the two cases above. The counter is the
// median of the pairs' ratios; the time is ours.
void XyOursPairedWithOneWrite(benchmark::State& state) {
  PosixFileSystem files;
  SilentMessages messages;
  const std::vector<std::uint8_t>& bytes = XyBytes();
  auto ours = [&] {
    if (!WriteXyFile(files, messages, PathOf("Sondral.dat"), Sample(largestN))) std::abort();
  };
  auto limit = [&] {
    const int fd = CreateBaseline();
    WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0) std::abort();
  };
  // Empties the directory before each body, outside the timing, so ours and the limit each start
  // with no file.
  auto seconds = [](auto body) {
    RemoveAll();
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> ratios;
  for (auto _ : state) {
    double oursSeconds = 0;
    double limitSeconds = 0;
    // An even pair count runs ours first and an odd one runs the limit first, so neither is always
    // second.
    if (ratios.size() % 2 == 0) {
      oursSeconds = seconds(ours);
      limitSeconds = seconds(limit);
    } else {
      limitSeconds = seconds(limit);
      oursSeconds = seconds(ours);
    }
    ratios.push_back(oursSeconds / limitSeconds);
    // With UseManualTime the reported time is ours alone; the limit's time enters only the ratio.
    state.SetIterationTime(oursSeconds);
  }
  RemoveAll();
  std::sort(ratios.begin(), ratios.end());
  // With 15 iterations, index 7 is the eighth of 15 sorted ratios, the middle one. No iterations
  // gives NaN.
  state.counters["ours_over_limit"] = ratios.empty() ? NAN : ratios[ratios.size() / 2];
}

// The same two, until the bytes are on the disk (fdatasync after the file is complete): the disk's limit rather
// than the page cache's.
void SyncFile(const std::string& path) {
  // Reopens the finished file and flushes its data to the device, so the timing includes the sync.
  // Any failure aborts.
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0 || ::fdatasync(fd) != 0 || ::close(fd) != 0) std::abort();
}

void XyOursOnDisk(benchmark::State& state) {
  PosixFileSystem files;
  SilentMessages messages;
  Measure(state, [&] {
    if (!WriteXyFile(files, messages, PathOf("Sondral.dat"), Sample(largestN))) std::abort();
    SyncFile(PathOf("Sondral.dat"));
  });
}

void XyOneWriteOnDisk(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = XyBytes();
  Measure(state, [&] {
    const int fd = CreateBaseline();
    WriteAll(fd, bytes.data(), bytes.size());
    if (::fdatasync(fd) != 0 || ::close(fd) != 0) std::abort();
  });
}

// --- Sondral.wav ---

WaveHeader LargestHeader() {
  // Once the rate is set, the header is completed for largestN. header.dataSize then fixes how
  // many sample bytes both WAV cases write.
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = rateHz;
  CompleteWaveHeader(header, largestN);
  return header;
}

void WavOurs(benchmark::State& state) {
  PosixFileSystem files;
  SilentMessages messages;
  const WaveHeader header = LargestHeader();
  // Skips the buffer's first 16-bit word and takes dataSize bytes after it. WavRawWrite copies the
  // same range.
  const std::span<const std::uint8_t> samples = std::span(SampleBuffer()).subspan(2, header.dataSize);
  Measure(state, [&] {
    if (!WriteWaveFile(files, messages, PathOf("Sondral.wav"), PathOf("SondralOld.wav"), header, samples)) {
      std::abort();
    }
  });
}

void WavRawWrite(benchmark::State& state) {
  const WaveHeader header = LargestHeader();
  const auto head = WaveHeaderBytes(header);
  std::vector<std::uint8_t> bytes(head.begin(), head.end());
  // Header and samples are joined once, outside the timing, so each round is a single write of the
  // whole file.
  bytes.insert(bytes.end(), SampleBuffer().begin() + 2, SampleBuffer().begin() + 2 + header.dataSize);
  Measure(state, [&] {
    const int fd = CreateBaseline();
    WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0) std::abort();
  });
}

// Each case runs in rounds; the comparison uses the median round, which a neighbour's burst of disk or processor
// use moves least.
void Configure(benchmark::internal::Benchmark* b, int iterations) {
  // Fixed iterations per repetition, five repetitions and real time. The aggregate rows include
  // the median that ComparingReporter keeps.
  b->Unit(benchmark::kMillisecond)->Iterations(iterations)->Repetitions(5)->UseRealTime();
}
BENCHMARK(XyOurs)->Apply([](auto* b) { Configure(b, 3); });
BENCHMARK(XyOursWithoutDisk)->Apply([](auto* b) { Configure(b, 3); });
BENCHMARK(XyOursWithoutDiskOneWorker)->Apply([](auto* b) { Configure(b, 3); });
BENCHMARK(XyOneWrite)->Apply([](auto* b) { Configure(b, 3); });
// Runs one repetition, so there is no median row. Its result reaches the summary through the
// ours_over_limit counter instead.
BENCHMARK(XyOursPairedWithOneWrite)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(XyWritePerRow)->Apply([](auto* b) { Configure(b, 3); });
// One iteration and three repetitions: the median is the middle of three single writes.
BENCHMARK(XyFprintf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(XyOursOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(XyOneWriteOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(WavOurs)->Apply([](auto* b) { Configure(b, 10); });
BENCHMARK(WavRawWrite)->Apply([](auto* b) { Configure(b, 10); });

// Prints as usual and keeps each case's median real time (ms) for the comparison at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medianMs;
  double pairedRatio = NAN;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Only median rows are kept, keyed by function name; every other row goes to the console
      // alone. The paired ratio comes from whichever row carries its counter.
      if (run.aggregate_name == "median") medianMs[run.run_name.function_name] = run.GetAdjustedRealTime();
      const auto paired = run.counters.find("ours_over_limit");
      if (paired != run.counters.end()) pairedRatio = paired->second;
    }
  }
};

double Of(const ComparingReporter& r, const char* name) {
  const auto found = r.medianMs.find(name);
  // Returns NaN for a case that did not run, so its lines print nan rather than stopping the
  // summary.
  return found == r.medianMs.end() ? NAN : found->second;
}

void PrintComparison(const ComparingReporter& r) {
  const double xy = Of(r, "XyOurs");
  // For example, a per-row median of 40 ms scales to about 10,240 ms when largestN is 2^24.
  const double perRowScaled = Of(r, "XyWritePerRow") * (largestN + 1.0) / (perRowN + 1.0);
  std::printf(
      "\nMedian of the rounds.\nSondral.dat, %d rows (ms; ratio = baseline / ours, so > 1 means ours is faster)\n",
      largestN + 1);
  std::printf("  ours                          %9.1f\n", xy);
  std::printf("  ours, writes discarded        %9.1f   (the formatting alone)\n", Of(r, "XyOursWithoutDisk"));
  std::printf("  the same on one worker        %9.1f\n", Of(r, "XyOursWithoutDiskOneWorker"));
  // The ratios above the limit lines are baseline over ours; the limit lines below put ours over
  // the baseline instead.
  std::printf("  fprintf per row, FILE*        %9.1f   ratio %6.2f   (target >= 5)\n", Of(r, "XyFprintf"),
              Of(r, "XyFprintf") / xy);
  std::printf("  one write per row (scaled)    %9.1f   ratio %6.2f\n", perRowScaled, perRowScaled / xy);
  std::printf("  same bytes, one write (limit) %9.1f   ours/limit %6.2f   (separate blocks)\n", Of(r, "XyOneWrite"),
              xy / Of(r, "XyOneWrite"));
  std::printf("  ours and the limit in alternating pairs:     ours/limit %6.2f   (target <= 1.5)\n", r.pairedRatio);
  const double onDisk = Of(r, "XyOursOnDisk");
  std::printf("  until on the disk: ours %.1f, one write %.1f   ours/limit %6.2f\n", onDisk, Of(r, "XyOneWriteOnDisk"),
              onDisk / Of(r, "XyOneWriteOnDisk"));
  const double wav = Of(r, "WavOurs");
  std::printf("Sondral.wav, %d samples\n", largestN + 1);
  std::printf("  ours                          %9.1f\n", wav);
  std::printf("  same bytes, one raw write     %9.1f   ours/raw %6.2f   (target <= 1.2)\n", Of(r, "WavRawWrite"),
              wav / Of(r, "WavRawWrite"));
}

}  // namespace
}  // namespace sondral

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unrecognised flags end the program with 1 before any case runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  (void)sondral::SampleBuffer();  // made once, before any case is timed
  sondral::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  sondral::PrintComparison(reporter);
  ::rmdir(sondral::Dir().c_str());
  benchmark::Shutdown();
  return 0;
}
