#include "acquisition/sound_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sondral {

SoundCaptureFormat CaptureFormatFor(int device, int rateHz) {
  return {device, rateHz, std::max(1, rateHz * soundBufferMs / 1000), soundRingBuffers};
}

std::string SoundDeviceName(const std::vector<std::string>& names, int device) {
  if (names.empty()) return {};
  if (device >= 1 && static_cast<std::size_t>(device) <= names.size()) return names[device - 1];
  return names.front();
}

std::string CannotRecordText(const std::string& deviceName, int rateHz) {
  return "The sound input " + deviceName + " cannot record at " + std::to_string(rateHz) + " Hz.";
}

std::string LostSamplesText(std::uint64_t lost) {
  return "The sound input lost " + std::to_string(lost) + " samples; the recording was not kept.";
}

SoundCapture::SoundCapture(SoundInput& input, const SoundCaptureRequest& request)
    : input_(input), request_(request), samples_(static_cast<std::size_t>(request.sampleSize) + 2) {}

CapturePhase SoundCapture::Start(std::uint32_t nowMs) {
  const std::vector<std::string> names = input_.DeviceNames();
  if (names.empty()) return Fail(noSoundInputText);
  const int device =
      request_.device >= 1 && static_cast<std::size_t>(request_.device) <= names.size() ? request_.device : 0;
  const SoundCaptureFormat format = CaptureFormatFor(device, request_.rateHz);
  SoundOpenResult opened = input_.Open(format);
  if (opened.status == SoundInputStatus::NoDevice) return Fail(noSoundInputText);
  if (opened.status != SoundInputStatus::Ok || !opened.ring) {
    return Fail(CannotRecordText(SoundDeviceName(names, device), request_.rateHz));
  }
  ring_ = std::move(opened.ring);
  ringSamples_ = static_cast<std::uint64_t>(format.bufferSamples) * static_cast<std::uint64_t>(format.bufferCount);
  lastBufferMs_ = nowMs;
  phase_ = CapturePhase::Recording;
  return phase_;
}

void SoundCapture::Copy(std::span<const std::int16_t> buffer) {
  delivered_ += buffer.size();
  const std::size_t take = std::min(buffer.size(), samples_.size() - received_);
  std::memcpy(samples_.data() + received_, buffer.data(), take * sizeof(std::int16_t));
  received_ += take;
}

CapturePhase SoundCapture::TakeReturned(std::uint32_t nowMs) {
  while (const auto buffer = ring_->Filled()) {
    Copy(*buffer);
    lastBufferMs_ = nowMs;
    if (ring_->Requeue() != SoundInputStatus::Ok) return Fail(soundStoppedText);
    if (received_ == samples_.size()) return Finish(false);
  }
  return phase_;
}

CapturePhase SoundCapture::Poll(std::uint32_t nowMs) {
  if (phase_ != CapturePhase::Recording || !ring_) return phase_;
  if (TakeReturned(nowMs) != CapturePhase::Recording) return phase_;
  const std::optional<std::uint64_t> position = ring_->Position();
  if (!position) return Fail(soundStoppedText);
  // Whatever the device counted beyond what came back and what the whole ring can hold found no buffer.
  if (*position > delivered_ + ringSamples_) return Fail(LostSamplesText(*position - delivered_ - ringSamples_));
  if (nowMs - lastBufferMs_ > soundStallMs) return Fail(soundStoppedText);
  return phase_;
}

CapturePhase SoundCapture::Stop() {
  if (phase_ != CapturePhase::Recording || !ring_) return phase_;
  if (TakeReturned(lastBufferMs_) != CapturePhase::Recording) return phase_;
  return Finish(true);
}

CapturePhase SoundCapture::Finish(bool stoppedEarly) {
  // The count before the stop (stopping resets it) against everything the buffers brought once all are back.
  const std::optional<std::uint64_t> position = ring_->Position();
  ring_->Stop();
  while (const auto buffer = ring_->Filled()) {
    Copy(*buffer);
    if (ring_->Requeue() != SoundInputStatus::Ok) break;
  }
  ring_.reset();
  if (!position) return Fail(soundStoppedText);
  if (*position > delivered_) return Fail(LostSamplesText(*position - delivered_));
  if (stoppedEarly && received_ < static_cast<std::size_t>(minKeptSampleSize) + 2) return Fail(stoppedTooSoonText);
  kept_ = received_;
  phase_ = CapturePhase::Done;
  return phase_;
}

CapturePhase SoundCapture::Fail(std::string message) {
  ring_.reset();
  message_ = std::move(message);
  phase_ = CapturePhase::Failed;
  return phase_;
}

std::string SoundCapture::ProgressText() const {
  const auto percent = static_cast<int>(received_ * 100 / samples_.size());
  char text[16];
  std::snprintf(text, sizeof text, "%3d %%", percent);
  return text;
}

}  // namespace sondral
