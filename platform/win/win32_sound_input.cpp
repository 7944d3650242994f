#include "platform/win/win32_sound_input.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>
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

// One open waveIn device and its prepared ring: the only owner of the handle. It is neither copied nor moved
// (the device writes into the headers at their addresses); a unique_ptr carries it.
class WaveInRing : public SoundRing {
 public:
  WaveInRing(HWAVEIN device, const SoundCaptureFormat& format)
      : device_(device), headers_(static_cast<std::size_t>(format.bufferCount)) {
    for (int i = 0; i < format.bufferCount; ++i) buffers_.emplace_back(static_cast<std::size_t>(format.bufferSamples));
  }
  WaveInRing(const WaveInRing&) = delete;
  WaveInRing& operator=(const WaveInRing&) = delete;
  ~WaveInRing() override {
    // Reset hands every queued buffer back; only then may they be unprepared and the device closed.
    ::waveInReset(device_);
    for (std::size_t i = 0; i < prepared_; ++i) ::waveInUnprepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    ::waveInClose(device_);
  }

  [[nodiscard]] SoundInputStatus QueueAllAndStart() {
    for (std::size_t i = 0; i < headers_.size(); ++i) {
      WAVEHDR& header = headers_[i];
      header.lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
      header.dwBufferLength = static_cast<DWORD>(buffers_[i].size() * sizeof(std::int16_t));
      if (const MMRESULT result = ::waveInPrepareHeader(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
      ++prepared_;
      if (const MMRESULT result = ::waveInAddBuffer(device_, &header, sizeof header); result != MMSYSERR_NOERROR) {
        return StatusOf(result);
      }
    }
    return StatusOf(::waveInStart(device_));
  }

  std::optional<std::span<const std::int16_t>> Filled() override {
    const WAVEHDR& header = headers_[next_];
    if ((header.dwFlags & WHDR_DONE) == 0) return std::nullopt;
    return std::span<const std::int16_t>(buffers_[next_].data(), header.dwBytesRecorded / sizeof(std::int16_t));
  }

  SoundInputStatus Requeue() override {
    WAVEHDR& header = headers_[next_];
    next_ = (next_ + 1) % headers_.size();
    // Taken: after a stop it stays out of the ring, so draining the ring ends.
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (stopped_) return SoundInputStatus::Ok;
    const MMRESULT result = ::waveInAddBuffer(device_, &header, sizeof header);
    return result == MMSYSERR_NOERROR ? SoundInputStatus::Ok : SoundInputStatus::DeviceFailed;
  }

  std::optional<std::uint64_t> Position() override {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (::waveInGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) return std::nullopt;
    if (time.wType == TIME_SAMPLES) return time.u.sample;
    if (time.wType == TIME_BYTES) return time.u.cb / sizeof(std::int16_t);
    return std::nullopt;  // a driver that counts only in time cannot be checked sample by sample
  }

  void Stop() override {
    stopped_ = true;
    ::waveInReset(device_);
  }

 private:
  HWAVEIN device_;
  std::vector<WAVEHDR> headers_;  // sized once: the device holds their addresses
  std::vector<std::vector<std::int16_t>> buffers_;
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
  HWAVEIN device = nullptr;
  const MMRESULT opened = ::waveInOpen(&device, id, &wave, 0, 0, CALLBACK_NULL);
  if (opened != MMSYSERR_NOERROR) return {StatusOf(opened), nullptr};
  auto ring = std::make_unique<WaveInRing>(device, format);
  if (const SoundInputStatus started = ring->QueueAllAndStart(); started != SoundInputStatus::Ok) {
    return {started == SoundInputStatus::NoDevice ? SoundInputStatus::DeviceFailed : started, nullptr};
  }
  return {SoundInputStatus::Ok, std::move(ring)};
}

}  // namespace sondral::win
