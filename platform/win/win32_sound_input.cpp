#include "platform/win/win32_sound_input.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace sondral::win {
namespace {

std::atomic<std::size_t> abandonedRings{0};

SoundInputStatus StatusOf(MMRESULT result) {
  switch (result) {
    case MMSYSERR_NOERROR:
      return SoundInputStatus::Ok;
    case MMSYSERR_BADDEVICEID:
    case MMSYSERR_NODRIVER:
      return SoundInputStatus::NoDevice;
    case WAVERR_BADFORMAT:
      return SoundInputStatus::FormatRefused;
    case MMSYSERR_ALLOCATED:
      return SoundInputStatus::Busy;
    default:
      return SoundInputStatus::DeviceFailed;
  }
}

// The ring's memory: the samples the driver writes into and the headers, at their addresses. The samples first,
// in one block, so that a ring too large fails before anything else is allocated or touched.
struct RingStorage {
  explicit RingStorage(const SoundCaptureFormat& format)
      : bufferSamples(static_cast<std::size_t>(format.bufferSamples)),
        samples(SamplesFor(format)),
        headers(static_cast<std::size_t>(format.bufferCount)),
        queued(static_cast<std::size_t>(format.bufferCount), false) {}

  static std::size_t SamplesFor(const SoundCaptureFormat& format) {
    const std::uint64_t total =
        static_cast<std::uint64_t>(format.bufferCount) * static_cast<std::uint64_t>(format.bufferSamples);
    if (total > std::vector<std::int16_t>().max_size()) throw std::bad_alloc();
    return static_cast<std::size_t>(total);
  }
  std::int16_t* Buffer(std::size_t i) { return samples.data() + i * bufferSamples; }

  std::size_t bufferSamples;
  std::vector<std::int16_t> samples;
  std::vector<WAVEHDR> headers;  // sized once: the device holds their addresses
  std::vector<bool> queued;      // added to the device and not taken back since
};

// One open waveIn device and its prepared ring: the only owner of the handle. It is neither copied nor moved
// (the device writes into the headers at their addresses); a unique_ptr carries it.
class WaveInRing : public SoundRing {
 public:
  WaveInRing(const WaveInCalls& calls, HWAVEIN device, std::unique_ptr<RingStorage> storage)
      : calls_(calls), device_(device), storage_(std::move(storage)) {}
  WaveInRing(const WaveInRing&) = delete;
  WaveInRing& operator=(const WaveInRing&) = delete;
  ~WaveInRing() override {
    // Reset hands every queued buffer back; only then may they be unprepared and the device closed. A buffer the
    // driver may still write into (a reset, an unprepare or the close refused) is left to it: its memory is never
    // freed, a small leak against samples written over freed memory.
    bool released = calls_.reset(device_) == MMSYSERR_NOERROR;
    for (std::size_t i = 0; i < prepared_; ++i) {
      released = calls_.unprepare(device_, &storage_->headers[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR && released;
    }
    released = calls_.close(device_) == MMSYSERR_NOERROR && released;
    if (!released) {
      static_cast<void>(storage_.release());
      ++abandonedRings;
    }
  }

  [[nodiscard]] SoundInputStatus QueueAllAndStart() {
    for (std::size_t i = 0; i < storage_->headers.size(); ++i) {
      WAVEHDR& header = storage_->headers[i];
      header.lpData = reinterpret_cast<LPSTR>(storage_->Buffer(i));
      header.dwBufferLength = static_cast<DWORD>(storage_->bufferSamples * sizeof(std::int16_t));
      if (const MMRESULT result = calls_.prepare(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
      ++prepared_;
      if (const MMRESULT result = calls_.add(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
      storage_->queued[i] = true;
    }
    return StatusOf(calls_.start(device_));
  }

  std::optional<std::span<const std::int16_t>> Filled() override {
    const WAVEHDR& header = storage_->headers[next_];
    if ((header.dwFlags & WHDR_DONE) == 0) return std::nullopt;
    return std::span<const std::int16_t>(storage_->Buffer(next_), header.dwBytesRecorded / sizeof(std::int16_t));
  }

  SoundInputStatus Requeue() override {
    const std::size_t taken = next_;
    WAVEHDR& header = storage_->headers[taken];
    next_ = (next_ + 1) % storage_->headers.size();
    // Taken: after a stop it stays out of the ring, so draining the ring ends.
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    storage_->queued[taken] = false;
    if (stopped_) return SoundInputStatus::Ok;
    if (calls_.add(device_, &header, sizeof header) != MMSYSERR_NOERROR) return SoundInputStatus::DeviceFailed;
    storage_->queued[taken] = true;
    return SoundInputStatus::Ok;
  }

  SoundPosition Position() override {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (calls_.position(device_, &time, sizeof time) != MMSYSERR_NOERROR) return {true, std::nullopt};
    if (time.wType == TIME_SAMPLES) return {false, time.u.sample};
    if (time.wType == TIME_BYTES) return {false, time.u.cb / sizeof(std::int16_t)};
    return {false, std::nullopt};  // a driver that counts only in time cannot be checked sample by sample
  }

  std::size_t HeldByDevice() override {
    std::size_t held = 0;
    for (std::size_t i = 0; i < storage_->headers.size(); ++i) {
      if (storage_->queued[i] && (storage_->headers[i].dwFlags & WHDR_DONE) == 0) ++held;
    }
    return held;
  }

  void Stop() override {
    stopped_ = true;
    calls_.reset(device_);
  }

 private:
  const WaveInCalls calls_;
  HWAVEIN device_;
  std::unique_ptr<RingStorage> storage_;
  std::size_t prepared_ = 0;
  std::size_t next_ = 0;  // buffers come back in the order they were queued
  bool stopped_ = false;
};

}  // namespace

std::size_t Win32SoundInput::AbandonedRings() { return abandonedRings; }

std::vector<std::string> Win32SoundInput::DeviceNames() {
  std::vector<std::string> names;
  const UINT count = ::waveInGetNumDevs();
  for (UINT id = 0; id < count; ++id) {
    WAVEINCAPSA caps{};
    if (::waveInGetDevCapsA(id, &caps, sizeof caps) != MMSYSERR_NOERROR) {
      names.emplace_back("Device " + std::to_string(id + 1));
      continue;
    }
    names.emplace_back(caps.szPname);
  }
  return names;
}

SoundOpenResult Win32SoundInput::Open(const SoundCaptureFormat& format) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = 1;
  wave.nSamplesPerSec = static_cast<DWORD>(format.rateHz);
  wave.wBitsPerSample = 16;
  wave.nBlockAlign = 2;
  wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
  const UINT id = format.device <= 0 ? WAVE_MAPPER : static_cast<UINT>(format.device - 1);
  // The ring's memory first, so that a device is never left open for want of it.
  std::unique_ptr<RingStorage> storage;
  try {
    storage = std::make_unique<RingStorage>(format);
  } catch (const std::bad_alloc&) {
    return {SoundInputStatus::NoMemory, nullptr};
  }
  HWAVEIN device = nullptr;
  const MMRESULT opened = calls_.open(&device, id, &wave, 0, 0, CALLBACK_NULL);
  if (opened != MMSYSERR_NOERROR) return {StatusOf(opened), nullptr};
  auto ring = std::make_unique<WaveInRing>(calls_, device, std::move(storage));
  if (const SoundInputStatus started = ring->QueueAllAndStart(); started != SoundInputStatus::Ok) {
    return {started == SoundInputStatus::NoDevice ? SoundInputStatus::DeviceFailed : started, nullptr};
  }
  return {SoundInputStatus::Ok, std::move(ring)};
}

}  // namespace sondral::win
