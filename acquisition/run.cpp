#include "acquisition/run.h"

#include <algorithm>
#include <cstring>

#include "acquisition/acquisition_messages.h"
#include "acquisition/adc.h"
#include "acquisition/clock_correction.h"
#include "acquisition/memory_rule.h"
#include "acquisition/run_scopes.h"
#include "acquisition/sound_capture.h"
#include "acquisition/test_signal.h"
#include "app/constants.h"
#include "settings/settings_messages.h"

namespace sondral {
namespace {

// The 16-bit samples are int16 little-endian in the byte buffer.
std::int16_t LoadWord(std::span<const std::uint8_t> buffer, std::size_t i) {
  std::int16_t word;
  std::memcpy(&word, buffer.data() + 2 * i, sizeof word);
  return word;
}

void StoreWord(std::span<std::uint8_t> buffer, std::size_t i, std::int16_t word) {
  std::memcpy(buffer.data() + 2 * i, &word, sizeof word);
}

void SynthesiseTestSine(std::uint16_t bitsPerSample, std::span<std::uint8_t> buffer) {
  if (bitsPerSample == 8) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = TestSample8(static_cast<std::int64_t>(i));
  } else {
    for (std::size_t i = 0; i < buffer.size() / 2; ++i)
      StoreWord(buffer, i, TestSample16(static_cast<std::int64_t>(i)));
  }
}

}  // namespace

void AcquisitionRun::StartRun() {
  if (capture_) {
    EndCapture(true);  // START or Space during a recording: what it holds is the run's sample
    return;
  }
  // A start inside a run's or a view button's waits would half-run: refused whole, nothing acquired or written.
  if (running_ || seams_.analysis.SequenceInProgress()) {
    seams_.display.RefuseSecondStart();
    return;
  }
  RunningScope running(running_);
  if (!values_.paths.samplePathsValid) {
    seams_.messages.Show(samplePathTooLong);
    return;
  }
  const RunInputs inputs = TakeInputs();
  const bool recording = inputs.source.IsSoundCard() && !inputs.test;
  // From here to the run's end the recording has the sound stream: the live value shows its progress instead.
  RecordingHold hold = recording ? RecordingHold(seams_.sound) : RecordingHold();
  heldProgress_ = CaptureProgressText(0, 1);
  if (!inputs.source.IsSoundCard() && ProbeAdc(seams_.ports, values_.ports) == 0 && !inputs.test) {
    seams_.messages.Show(noAdcFound);
    return;
  }
  std::optional<std::vector<std::uint8_t>> buffer = ReserveBuffer(inputs);
  if (!buffer) return;
  if (recording) {
    StartCapture(inputs, std::move(*buffer), std::move(hold));
    if (capture_) running.Keep();
    return;
  }
  seams_.analysis.PreRun(inputs.mode);
  BusyScope busy(seams_.display);
  seams_.delayer.Delay(1);  // START repaints before the interrupts go off
  Acquire(inputs, *buffer);
  KeepSample(inputs, *buffer, busy, true);
}

void AcquisitionRun::KeepSample(const RunInputs& inputs, std::vector<std::uint8_t>& buffer, BusyScope& busy,
                                bool handOff) {
  const std::size_t bytesPerSample = static_cast<std::size_t>(inputs.BytesPerSample());
  const std::span<const std::uint8_t> sample(buffer);
  const std::size_t dataSize = (static_cast<std::size_t>(inputs.sampleSize) + 1) * bytesPerSample;
  values_.waveHeader = inputs.header;
  if (seams_.files.WriteWave(inputs.header, sample.subspan(bytesPerSample, dataSize))) {
    const RunSample kept{sample, inputs.sampleSize, inputs.source.bitsPerSample, inputs.header.sampleRate};
    if (handOff) {
      seams_.analysis.PostRun(inputs.mode, kept);
    } else {
      seams_.analysis.KeepFiles(inputs.mode, kept);
    }
  }
  buffer = {};
  if (handOff) seams_.analysis.FollowUp(inputs.mode);
  busy.ShowIdle();
  seams_.analysis.EndRun();
  if (handOff) seams_.display.BringBarToFront();
}

RunInputs AcquisitionRun::TakeInputs() const {
  RunInputs inputs{};
  inputs.sampleSize = values_.sampleSize;
  inputs.averaging = std::clamp(values_.averaging, 1, maxAveraging);  // the fields keep it there already
  inputs.source = bar_.ChosenSource();
  inputs.header = InitialWaveHeader();
  inputs.header.bitsPerSample = inputs.source.bitsPerSample;
  inputs.header.sampleRate = static_cast<std::uint32_t>(inputs.source.rateHz);
  seams_.files.CompleteHeader(inputs.header, inputs.sampleSize);
  inputs.ports = values_.ports;
  inputs.test = bar_.MenuChecked(MenuItem::Test);
  inputs.memoryCheck = bar_.MenuChecked(MenuItem::MemoryCheck);
  inputs.timeCorrection = bar_.MenuChecked(MenuItem::TimeCorrection);
  inputs.mode = CheckedMode(bar_);
  return inputs;
}

std::optional<std::vector<std::uint8_t>> AcquisitionRun::ReserveBuffer(const RunInputs& inputs) {
  const std::uint64_t needed =
      static_cast<std::uint64_t>(inputs.SamplesToRead()) * static_cast<std::uint64_t>(inputs.BytesPerSample());
  if (inputs.memoryCheck && !(needed < FreeMemoryLimit(seams_.memory.Status()))) {
    seams_.messages.Show(notEnoughPhysicalMemory);
    return std::nullopt;
  }
  // Zeroed with every page touched here, so no page fault waits on the disk while the interrupts are off.
  std::optional<std::vector<std::uint8_t>> buffer = seams_.memory.Allocate(static_cast<std::size_t>(needed));
  if (!buffer || buffer->size() != needed) {
    seams_.messages.Show(notEnoughMemory);
    return std::nullopt;
  }
  return buffer;
}

void AcquisitionRun::Acquire(const RunInputs& inputs, std::span<std::uint8_t> buffer) {
  if (inputs.test) {
    SynthesiseTestSine(inputs.source.bitsPerSample, buffer);
  } else if (inputs.source.bitsPerSample == 8) {
    InterruptsOff interrupts(seams_.ports);
    ReadBurst(seams_.ports, inputs.ports, buffer);
  } else {
    AcquireSixteenBit(inputs, buffer);
  }
}

void AcquisitionRun::AcquireSixteenBit(const RunInputs& inputs, std::span<std::uint8_t> buffer) {
  PortAccess& ports = seams_.ports;
  const std::size_t samples = buffer.size() / 2;
  {
    // One uninterrupted stretch: each conversion goes straight into its sum, nothing else per conversion.
    InterruptsOff interrupts(ports);
    for (std::size_t i = 0; i < samples; ++i) {
      std::int16_t sum = LoadWord(buffer, i);
      for (std::int32_t c = 0; c < inputs.averaging; ++c) {
        sum = static_cast<std::int16_t>(sum + ReadConversion(ports, inputs.ports));
      }
      StoreWord(buffer, i, sum);
    }
    if (inputs.timeCorrection) {
      interrupts.HandOver();  // the correction reads the clock chip first, then enables them on every path
      (void)CorrectClock(ports, seams_.clock, seams_.messages);  // it tells the user of its own failures
    }
  }
  for (std::size_t i = 0; i < samples; ++i) {
    StoreWord(buffer, i, static_cast<std::int16_t>((LoadWord(buffer, i) / inputs.averaging) * 64));
  }
}

}  // namespace sondral
