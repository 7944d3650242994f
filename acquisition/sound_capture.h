#pragma once
// A run's sample taken from the sound card: N + 2 samples through a ring of buffers, driven step by step from the
// window thread (Poll takes what came back and returns at once), stoppable early, and refused whole when the
// device failed or samples went missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sound_input.h"

namespace sondral {

inline constexpr int soundBufferMs = 100;            // one buffer of the ring
inline constexpr int soundRingBuffers = 20;          // 2 s queued, so a busy window thread loses nothing
inline constexpr std::uint32_t soundStallMs = 3000;  // no buffer back for this long: the device has gone
inline constexpr std::int32_t minKeptSampleSize = 32;

inline constexpr char noSoundInputText[] = "No sound input found.";
inline constexpr char soundStoppedText[] = "The sound input stopped during the recording.";
inline constexpr char stoppedTooSoonText[] = "The recording was stopped before it held 32 samples.";

// The ring for a rate: buffers of soundBufferMs, soundRingBuffers of them.
SoundCaptureFormat CaptureFormatFor(int device, int rateHz);

struct SoundCaptureRequest {
  int device = 0;  // 0 the default; a device the system does not list falls back to it
  int rateHz = 44100;
  std::int32_t sampleSize = 65536;  // N: the capture takes N + 2 samples
};

enum class CapturePhase { Recording, Done, Failed };

class SoundCapture {
 public:
  SoundCapture(SoundInput& input, const SoundCaptureRequest& request);

  // Opens the device and starts recording; Failed with the message when it cannot.
  [[nodiscard]] CapturePhase Start(std::uint32_t nowMs);
  // Takes every buffer that has come back and checks the device; never waits.
  [[nodiscard]] CapturePhase Poll(std::uint32_t nowMs);
  // START or Space during the capture: keeps what was recorded (Done) unless it is too short or incomplete.
  [[nodiscard]] CapturePhase Stop();

  CapturePhase Phase() const { return phase_; }
  // After Done: the kept samples (N + 2, or M after a stop) and the sample size the files are written for.
  std::span<const std::int16_t> Samples() const { return {samples_.data(), kept_}; }
  std::int32_t KeptSampleSize() const { return static_cast<std::int32_t>(kept_) - 2; }
  // After Failed: what the message box says.
  const std::string& Message() const { return message_; }
  // " 37 %": how far the capture has got, for the live-value field.
  std::string ProgressText() const;
  int RateHz() const { return request_.rateHz; }

 private:
  CapturePhase TakeReturned(std::uint32_t nowMs);
  CapturePhase Finish(bool stoppedEarly);
  CapturePhase Fail(std::string message);
  void Copy(std::span<const std::int16_t> buffer);

  SoundInput& input_;
  SoundCaptureRequest request_;
  std::unique_ptr<SoundRing> ring_;
  std::vector<std::int16_t> samples_;
  std::size_t received_ = 0;       // copied into samples_
  std::uint64_t delivered_ = 0;    // every sample the buffers brought, those past the end included
  std::uint64_t ringSamples_ = 0;  // what the ring holds while the device has it
  std::size_t kept_ = 0;
  std::uint32_t lastBufferMs_ = 0;
  CapturePhase phase_ = CapturePhase::Recording;
  std::string message_;
};

// The device's name for the messages: the k-th listed, the first for the default.
std::string SoundDeviceName(const std::vector<std::string>& names, int device);
std::string CannotRecordText(const std::string& deviceName, int rateHz);
std::string LostSamplesText(std::uint64_t lost);

}  // namespace sondral
