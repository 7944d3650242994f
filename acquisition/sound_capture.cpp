/*
 * Records a run's sample from the sound card. Start opens the shared stream's ring for recording;
 * each Poll copies the returned buffers into the run's reserved buffer and judges from the
 * position count, a dry ring and elapsed time whether samples went missing; Stop drains the ring
 * and keeps the samples that came back before any shortfall. Each ending goes through Keep or
 * Fail, which close the stream for the recording and fix the phase, and once the phase has left
 * Recording, Poll and Stop only return it. The helper functions build the texts the run shows.
 */
#include "acquisition/sound_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "acquisition/acquisition_messages.h"

namespace sondral {

SoundCaptureFormat CaptureFormatFor(int device, int rateHz) {
  // One buffer in samples: at 44100 Hz and 100 ms it is 44100 * 100 / 1000 = 4410, and max keeps
  // at least one sample at very low rates.
  return {device, rateHz, std::max(1, rateHz * soundBufferMs / 1000), soundRingBuffers};
}

std::string SoundDeviceName(const std::vector<std::string>& names, int device) {
  // Places count from 1, so device 0 (the default) and a place past the list both give the empty
  // name.
  if (device >= 1 && static_cast<std::size_t>(device) <= names.size()) return names[device - 1];
  return {};
}

std::string CannotRecordText(const std::string& deviceName, int rateHz) {
  const std::string input = deviceName.empty() ? "The default sound input" : "The sound input " + deviceName;
  return input + " cannot record at " + std::to_string(rateHz) + " Hz.";
}

std::string LostSamplesText(std::uint64_t lost) {
  return "The sound input lost " + std::to_string(lost) + " samples; the recording was not kept.";
}

// capacity_ is N + 2 but never more than the span holds as 16-bit samples, so Copy stays inside
// the reserved buffer: N = 65536 with 131076 bytes gives 65538.
SoundCapture::SoundCapture(SoundStream& stream, const SoundCaptureRequest& request, std::span<std::uint8_t> samples)
    : stream_(stream),
      request_(request),
      samples_(samples),
      capacity_(std::min(static_cast<std::size_t>(request.sampleSize) + 2, samples.size() / 2)) {}

SoundCapture::~SoundCapture() { stream_.Close(SoundUser::Recording); }

CapturePhase SoundCapture::Start(std::uint32_t nowMs) {
  const std::vector<std::string> names = stream_.DeviceNames();
  if (names.empty()) return Fail(noSoundInputText);
  // A place the system no longer lists falls back to 0, the default.
  const int device =
      request_.device >= 1 && static_cast<std::size_t>(request_.device) <= names.size() ? request_.device : 0;
  const SoundCaptureFormat format = CaptureFormatFor(device, request_.rateHz);
  switch (stream_.Open(SoundUser::Recording, format)) {
    case SoundInputStatus::Ok:
      break;
    case SoundInputStatus::NoDevice:
      return Fail(noSoundInputText);
    case SoundInputStatus::NoMemory:
      return Fail(notEnoughMemory);
    case SoundInputStatus::FormatRefused:
    case SoundInputStatus::Busy:
    case SoundInputStatus::DeviceFailed:
      return Fail(CannotRecordText(SoundDeviceName(names, device), request_.rateHz));
  }
  // One buffer's length, used for the queued buffers' room in Poll and for the tolerance in
  // CheckRate.
  bufferSamples_ = static_cast<std::uint64_t>(format.bufferSamples);
  lastPollMs_ = nowMs;
  phase_ = CapturePhase::Recording;
  return phase_;
}

void SoundCapture::Copy(std::span<const std::int16_t> buffer) {
  delivered_ += buffer.size();
  // Samples past N + 2 still count in delivered_ for the checks but are not copied: with 5 places
  // free and a buffer of 4410, take is 5.
  const std::size_t take = std::min(buffer.size(), capacity_ - received_);
  std::memcpy(samples_.data() + received_ * sizeof(std::int16_t), buffer.data(), take * sizeof(std::int16_t));
  received_ += take;
}

// Each filled buffer is copied and then requeued at once so the device keeps somewhere to record;
// a failed requeue makes the caller fail the capture as stopped.
bool SoundCapture::TakeReturned(SoundRing& ring) {
  while (const auto buffer = ring.Filled()) {
    Copy(*buffer);
    if (ring.Requeue() != SoundInputStatus::Ok) return false;
  }
  return true;
}

void SoundCapture::CheckRate(std::uint32_t nowMs) {
  // A checkpoint is added at most once per rateCheckpointMs, and the front is dropped while the
  // second one is already rateWindowMs old, so the front is the newest point at least that old.
  if (checkpoints_.empty() || nowMs - checkpoints_.back().ms >= rateCheckpointMs) {
    checkpoints_.push_back({nowMs, delivered_});
  }
  while (checkpoints_.size() > 1 && nowMs - checkpoints_[1].ms >= rateWindowMs) checkpoints_.pop_front();
  const Checkpoint& from = checkpoints_.front();
  // Worked: 10000 ms at 44100 Hz expects 441000 samples; the tolerance is 441000 * 5 / 1000 = 2205
  // plus one buffer of 4410, so a shortfall above 6615 counts as short.
  const std::uint64_t expected =
      static_cast<std::uint64_t>(nowMs - from.ms) * static_cast<std::uint64_t>(request_.rateHz) / 1000;
  shortfall_ = static_cast<std::int64_t>(expected) - static_cast<std::int64_t>(delivered_ - from.delivered);
  const bool beyond = shortfall_ > static_cast<std::int64_t>(expected * 5 / 1000 + bufferSamples_);
  // Measured in polled time, so a stalled window thread does not use up the grace that
  // ShortfallSettled allows.
  if (beyond && !short_) shortSinceMs_ = polledMs_;
  short_ = beyond;
  // Stop keeps up to this count when a shortfall is still open.
  if (!short_) goodDelivered_ = delivered_;
}

CapturePhase SoundCapture::Poll(std::uint32_t nowMs) {
  if (phase_ != CapturePhase::Recording) return phase_;
  SoundRing* ring = stream_.Ring(SoundUser::Recording);
  if (!ring) return Fail(soundStoppedText);
  // A one-second gap between polls counts as 250 ms, so silentMs_ and the grace period grow only
  // with time the window thread spent polling.
  const std::uint32_t counted = std::min(nowMs - lastPollMs_, countedPollGapMs);
  lastPollMs_ = nowMs;
  polledMs_ += counted;
  // Both read before the buffers are taken: whatever the count holds beyond what comes back now and what the
  // buffers still queued can hold found no buffer.
  const SoundPosition position = ring->Position();
  const std::size_t held = ring->HeldByDevice();
  const std::uint64_t before = delivered_;
  if (!TakeReturned(*ring) || position.failed) return Fail(soundStoppedText);
  // Worked: with 44100 delivered, 3 buffers of 4410 still queued and a position of 60000, room is
  // 57330 and 2670 samples found no buffer.
  const std::uint64_t room = delivered_ + held * bufferSamples_;
  const std::uint64_t lostByCount = position.samples && *position.samples > room ? *position.samples - room : 0;
  const bool dry = held == 0;
  const bool wasShort = short_;
  if (delivered_ > before) {
    silentMs_ = 0;
    CheckRate(nowMs);  // only while buffers come back: a device that stopped is a stall, not a loss
  } else {
    silentMs_ += counted;
  }
  const std::uint64_t lostByTime = shortfall_ > 0 ? static_cast<std::uint64_t>(shortfall_) : 0;
  if (received_ == capacity_) {
    // Every sample is here. A dry ring's drop came after all the buffers taken now, the last ones included.
    if (dry && !wasShort) return Keep(received_);
    // A loss is reported as at least 1 sample, so the message never says 0.
    if (dry || lostByCount > 0) return Fail(LostSamplesText(std::max({lostByCount, lostByTime, std::uint64_t{1}})));
    if (!short_) return Keep(received_);
    // Samples late or lost before the end: the recording goes on until it is known which.
    if (ShortfallSettled()) return Fail(LostSamplesText(lostByTime));
    return phase_;
  }
  if (lostByCount > 0) return Fail(LostSamplesText(lostByCount));
  if (dry) return Fail(LostSamplesText(std::max(lostByTime, std::uint64_t{1})));
  if (ShortfallSettled()) return Fail(LostSamplesText(lostByTime));
  if (silentMs_ > soundStallMs) return Fail(soundStoppedText);
  return phase_;
}

CapturePhase SoundCapture::Stop(std::uint32_t nowMs) {
  // A last poll takes what has come back and may already end the capture, and then its phase is
  // returned as it stands.
  if (Poll(nowMs) != CapturePhase::Recording) return phase_;
  SoundRing& ring = *stream_.Ring(SoundUser::Recording);
  const SoundPosition position = ring.Position();  // before the stop, which resets it
  ring.Stop();
  const bool drained = TakeReturned(ring);  // every buffer comes back with what it holds so far
  stream_.Close(SoundUser::Recording);
  if (!drained || position.failed) return Fail(soundStoppedText);
  // Every buffer is back now, so a position count above what came back is samples that found no
  // buffer.
  if (position.samples && *position.samples > delivered_) return Fail(LostSamplesText(*position.samples - delivered_));
  // Samples late or lost come after those that came back while elapsed time agreed: those are kept.
  const std::size_t kept = short_ ? std::min<std::size_t>(received_, goodDelivered_) : received_;
  // Fewer than minKeptSampleSize + 2 = 34 samples are refused.
  if (kept < static_cast<std::size_t>(minKeptSampleSize) + 2) return Fail(stoppedTooSoonText);
  return Keep(kept);
}

CapturePhase SoundCapture::Keep(std::size_t samples) {
  stream_.Close(SoundUser::Recording);
  kept_ = samples;
  phase_ = CapturePhase::Done;
  return phase_;
}

CapturePhase SoundCapture::Fail(std::string message) {
  stream_.Close(SoundUser::Recording);
  message_ = std::move(message);
  phase_ = CapturePhase::Failed;
  return phase_;
}

// Rounded down and padded to three places: 37 of 100 gives " 37 %"; an empty whole reads as 100.
std::string CaptureProgressText(std::size_t done, std::size_t whole) {
  const int percent = whole == 0 ? 100 : static_cast<int>(done * 100 / whole);
  char text[16];
  std::snprintf(text, sizeof text, "%3d %%", percent);
  return text;
}

std::string SoundCapture::ProgressText() const { return CaptureProgressText(received_, capacity_); }

}  // namespace sondral
