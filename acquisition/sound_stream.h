#pragma once
// The one sound stream of the program. A device records for one user at a time (some allow no second user at all,
// and a second ring would only take samples from the first), so every ring is opened here, and this says who has
// it: the live value's short read or a recording. From START to the run's end the recording has the stream even
// while it holds no ring (the run prepares, or hands its sample over), so the live value opens nothing then.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound_input.h"

namespace sondral {

enum class SoundUser { Nobody, LiveValue, Recording };

class SoundStream {
 public:
  explicit SoundStream(SoundInput& input) : input_(input) {}
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  std::vector<std::string> DeviceNames() { return input_.DeviceNames(); }
  // The recording from START to the run's end, else whoever has a ring open.
  SoundUser Holder() const { return recording_ ? SoundUser::Recording : ringUser_; }

  // START with the card chosen: the stream is the recording's until EndRecording; a live read still open is
  // closed at once, so the device is free when the recording opens it.
  void BeginRecording();
  // The run has ended: its ring is closed and the live value may read again.
  void EndRecording();

  // Opens the device for `user` and starts its ring. Busy while someone else has the stream.
  [[nodiscard]] SoundInputStatus Open(SoundUser user, const SoundCaptureFormat& format);
  // The ring `user` opened; nothing when it has none open.
  SoundRing* Ring(SoundUser user) { return ring_ && ringUser_ == user ? ring_.get() : nullptr; }
  // Closes the ring `user` opened, if any.
  void Close(SoundUser user);

 private:
  SoundInput& input_;
  std::unique_ptr<SoundRing> ring_;
  SoundUser ringUser_ = SoundUser::Nobody;
  bool recording_ = false;
};

// A recording's hold on the stream, from START to the run's end; it moves with the recording when the run goes on
// after StartRun returns.
class RecordingHold {
 public:
  RecordingHold() = default;
  explicit RecordingHold(SoundStream& stream) : stream_(&stream) { stream.BeginRecording(); }
  RecordingHold(RecordingHold&& other) noexcept : stream_(std::exchange(other.stream_, nullptr)) {}
  RecordingHold& operator=(RecordingHold&& other) noexcept {
    if (this != &other) {
      Release();
      stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
  }
  RecordingHold(const RecordingHold&) = delete;
  RecordingHold& operator=(const RecordingHold&) = delete;
  ~RecordingHold() { Release(); }

 private:
  void Release() {
    if (stream_) std::exchange(stream_, nullptr)->EndRecording();
  }

  SoundStream* stream_ = nullptr;
};

}  // namespace sondral
