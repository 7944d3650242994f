#include "platform/win/win32_sound_input.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <new>
#include <vector>

namespace sondral::win {
namespace {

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

// The ring's memory: the headers and the samples the driver writes into, at their addresses.
struct RingStorage {
  explicit RingStorage(const SoundCaptureFormat& format)
      : headers(static_cast<std::size_t>(format.bufferCount)),
        buffers(static_cast<std::size_t>(format.bufferCount),
                std::vector<std::int16_t>(static_cast<std::size_t>(format.bufferSamples))),
        queued(static_cast<std::size_t>(format.bufferCount), false) {}

  std::vector<WAVEHDR> headers;  // sized once: the device holds their addresses
  std::vector<std::vector<std::int16_t>> buffers;
  std::vector<bool> queued;  // added to the device and not taken back since
};

// One open waveIn device and its prepared ring: the only owner of the handle. It is neither copied nor moved
// (the device writes into the headers at their addresses); a unique_ptr carries it.
class WaveInRing : public SoundRing {
 public:
  WaveInRing(HWAVEIN device, std::unique_ptr<RingStorage> storage) : device_(device), storage_(std::move(storage)) {}
  WaveInRing(const WaveInRing&) = delete;
  WaveInRing& operator=(const WaveInRing&) = delete;
  ~WaveInRing() override {
    // Reset hands every queued buffer back; only then may they be unprepared and the device closed. A buffer the
    // driver may still write into (a reset, an unprepare or the close refused) is left to it: its memory is never
    // freed, a small leak against samples written over freed memory.
    bool released = ::waveInReset(device_) == MMSYSERR_NOERROR;
    for (std::size_t i = 0; i < prepared_; ++i) {
      released =
          ::waveInUnprepareHeader(device_, &storage_->headers[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR && released;
    }
    released = ::waveInClose(device_) == MMSYSERR_NOERROR && released;
    if (!released) static_cast<void>(storage_.release());
  }

  [[nodiscard]] SoundInputStatus QueueAllAndStart() {
    for (std::size_t i = 0; i < storage_->headers.size(); ++i) {
      WAVEHDR& header = storage_->headers[i];
      header.lpData = reinterpret_cast<LPSTR>(storage_->buffers[i].data());
      header.dwBufferLength = static_cast<DWORD>(storage_->buffers[i].size() * sizeof(std::int16_t));
      if (const MMRESULT result = ::waveInPrepareHeader(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
      ++prepared_;
      if (const MMRESULT result = ::waveInAddBuffer(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
      storage_->queued[i] = true;
    }
    return StatusOf(::waveInStart(device_));
  }

  std::optional<std::span<const std::int16_t>> Filled() override {
    const WAVEHDR& header = storage_->headers[next_];
    if ((header.dwFlags & WHDR_DONE) == 0) return std::nullopt;
    return std::span<const std::int16_t>(storage_->buffers[next_].data(),
                                         header.dwBytesRecorded / sizeof(std::int16_t));
  }

  SoundInputStatus Requeue() override {
    const std::size_t taken = next_;
    WAVEHDR& header = storage_->headers[taken];
    next_ = (next_ + 1) % storage_->headers.size();
    // Taken: after a stop it stays out of the ring, so draining the ring ends.
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    storage_->queued[taken] = false;
    if (stopped_) return SoundInputStatus::Ok;
    if (::waveInAddBuffer(device_, &header, sizeof header) != MMSYSERR_NOERROR) return SoundInputStatus::DeviceFailed;
    storage_->queued[taken] = true;
    return SoundInputStatus::Ok;
  }

  SoundPosition Position() override {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (::waveInGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) return {true, std::nullopt};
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
    ::waveInReset(device_);
  }

 private:
  HWAVEIN device_;
  std::unique_ptr<RingStorage> storage_;
  std::size_t prepared_ = 0;
  std::size_t next_ = 0;  // buffers come back in the order they were queued
  bool stopped_ = false;
};

}  // namespace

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
  const MMRESULT opened = ::waveInOpen(&device, id, &wave, 0, 0, CALLBACK_NULL);
  if (opened != MMSYSERR_NOERROR) return {StatusOf(opened), nullptr};
  auto ring = std::make_unique<WaveInRing>(device, std::move(storage));
  if (const SoundInputStatus started = ring->QueueAllAndStart(); started != SoundInputStatus::Ok) {
    return {started == SoundInputStatus::NoDevice ? SoundInputStatus::DeviceFailed : started, nullptr};
  }
  return {SoundInputStatus::Ok, std::move(ring)};
}

}  // namespace sondral::win
