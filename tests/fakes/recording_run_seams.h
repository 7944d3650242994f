#pragma once
// Doubles for the seams of an acquisition run. They write what happens into one shared event log, so a test sees
// the order of the run's steps ("prerun Spectral", "busy", "delay 1", "wave 1025", "postrun", ...).
#include <functional>
#include <string>
#include <vector>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/run_display.h"
#include "acquisition/run_sample_files.h"
#include "platform/delay.h"
#include "platform/system_memory.h"

namespace sondral::testing {

using EventLog = std::vector<std::string>;

inline const char* ModeName(RunMode mode) {
  if (!mode) return "None";
  switch (*mode) {
    case AnalysisMode::Visual:
      return "Visual";
    case AnalysisMode::Spectral:
      return "Spectral";
    case AnalysisMode::Functional:
      return "Functional";
    case AnalysisMode::SpectralFunctional:
      return "SpectralFunctional";
  }
  return "?";
}

class RecordingRunDisplay : public RunDisplay {
 public:
  explicit RecordingRunDisplay(EventLog& log) : log_(log) {}
  void ShowBusy() override { log_.emplace_back("busy"); }
  void ShowIdle() override { log_.emplace_back("idle"); }
  void BringBarToFront() override { log_.emplace_back("front"); }
  void RefuseSecondStart() override { log_.emplace_back("beep"); }

 private:
  EventLog& log_;
};

class RecordingAnalysisHandOff : public AnalysisHandOff {
 public:
  explicit RecordingAnalysisHandOff(EventLog& log) : log_(log) {}
  std::vector<std::uint8_t> postedBuffer;  // a copy of the sample handed over
  RunSample posted{};

  bool sequenceInProgress = false;     // a view button's sequence is in its waits
  std::function<void()> duringPreRun;  // what comes in the pre-run step's waits (a close, a log-off)

  bool SequenceInProgress() const override { return sequenceInProgress; }
  void PreRun(RunMode mode) override {
    log_.push_back(std::string("prerun ") + ModeName(mode));
    if (duringPreRun) duringPreRun();
  }
  void PostRun(RunMode mode, const RunSample& sample) override {
    log_.push_back(std::string("postrun ") + ModeName(mode));
    Keep(sample);
  }
  void KeepFiles(RunMode mode, const RunSample& sample) override {
    log_.push_back(std::string("keepfiles ") + ModeName(mode));
    Keep(sample);
  }
  void FollowUp(RunMode mode) override { log_.push_back(std::string("followup ") + ModeName(mode)); }
  void EndRun() override { log_.emplace_back("endrun"); }

 private:
  void Keep(const RunSample& sample) {
    postedBuffer.assign(sample.buffer.begin(), sample.buffer.end());
    posted = sample;
    posted.buffer = postedBuffer;
  }

  EventLog& log_;
};

// Completes the header as the program does and keeps what would have been written.
class RecordingSampleFiles : public RunSampleFiles {
 public:
  explicit RecordingSampleFiles(EventLog& log) : log_(log) {}
  bool failWrite = false;
  WaveHeader writtenHeader{};
  std::vector<std::uint8_t> writtenSamples;

  void CompleteHeader(WaveHeader& header, std::int32_t sampleSize) override { CompleteWaveHeader(header, sampleSize); }
  bool WriteWave(const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) override {
    log_.push_back("wave " + std::to_string(sampleBytes.size()));
    if (failWrite) return false;
    writtenHeader = header;
    writtenSamples.assign(sampleBytes.begin(), sampleBytes.end());
    return true;
  }

 private:
  EventLog& log_;
};

// Runs a test's action inside the wait, as a message processed during Delay would.
class ScriptedDelayer : public Delayer {
 public:
  explicit ScriptedDelayer(EventLog& log) : log_(log) {}
  std::function<void()> duringDelay;
  void Delay(std::uint32_t ms) override {
    log_.push_back("delay " + std::to_string(ms));
    if (duringDelay) duringDelay();
  }

 private:
  EventLog& log_;
};

class FakeSystemMemory : public SystemMemory {
 public:
  MemoryStatus status{50, 256ull << 20};
  bool failAllocation = false;
  int allocations = 0;

  MemoryStatus Status() override { return status; }
  std::optional<std::vector<std::uint8_t>> Allocate(std::size_t bytes) override {
    ++allocations;
    if (failAllocation) return std::nullopt;
    return AllocateZeroed(bytes);
  }
};

}  // namespace sondral::testing
