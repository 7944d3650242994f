#pragma once
// A run's sample taken from the sound card: N + 2 samples through a ring of buffers, driven step by step from the
// window thread (Poll takes what came back and returns at once), stoppable early, and refused whole when the
// device failed or samples went missing.
//
// A gap is found whatever the driver's position counts (some count the samples that found no buffer, some only
// those that reached one, some only milliseconds):
// - the position, where it counts more than came back and the queued buffers can hold;
// - a ring that ran dry: every buffer back, none queued, so the device had nowhere to record;
// - elapsed time against the samples that came back, over the last rateWindowMs only (a card's clock may differ
//   from the PC's by 100 ppm, 3.6 s in 10 hours): a shortfall beyond 0.5 % and one buffer that lasts
//   lateSamplesGraceMs of polling is a loss, not samples late (the window thread and the driver's own thread may
//   wake in either order after the whole process stood still).
// Each is checked at the next poll. Samples are lost only while the ring is dry, and a dry ring is found only
// after every buffer in it came back, so a drop after the last of the N + 2 samples keeps the recording.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "acquisition/sound_stream.h"

namespace sondral {

inline constexpr int soundBufferMs = 100;                  // one buffer of the ring
inline constexpr int soundRingBuffers = 20;                // 2 s queued, so a busy window thread loses nothing
inline constexpr std::uint32_t soundStallMs = 3000;        // no buffer back for this long of polling: it has gone
inline constexpr std::uint32_t countedPollGapMs = 250;     // a longer gap is the window thread's, not the device's
inline constexpr std::uint32_t rateWindowMs = 10000;       // elapsed time against samples over this recent stretch
inline constexpr std::uint32_t lateSamplesGraceMs = 1000;  // a shortfall lasting this long of polling is a loss
inline constexpr std::uint32_t rateCheckpointMs = 1000;    // one reference point of the time check per second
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
  // Records into `samples`, (N + 2) * 2 bytes of 16-bit little-endian samples: the buffer the run reserved (and
  // its memory check counted), so a recording needs no second one.
  SoundCapture(SoundStream& stream, const SoundCaptureRequest& request, std::span<std::uint8_t> samples);
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;
  ~SoundCapture();  // closes its ring

  // Opens the device through the stream and starts recording; Failed with the message when it cannot.
  [[nodiscard]] CapturePhase Start(std::uint32_t nowMs);
  // Takes every buffer that has come back and checks the device; never waits.
  [[nodiscard]] CapturePhase Poll(std::uint32_t nowMs);
  // START or Space during the capture: keeps what was recorded (Done) unless it is too short or incomplete.
  [[nodiscard]] CapturePhase Stop(std::uint32_t nowMs);

  CapturePhase Phase() const { return phase_; }
  // After Done: how many samples from the start of the buffer are kept (N + 2, or fewer after a stop), and the
  // sample size the files are written for.
  std::size_t KeptSamples() const { return kept_; }
  std::int32_t KeptSampleSize() const { return static_cast<std::int32_t>(kept_) - 2; }
  // After Failed: what the message box says.
  const std::string& Message() const { return message_; }
  // " 37 %": how far the capture has got, for the live-value field.
  std::string ProgressText() const;
  int RateHz() const { return request_.rateHz; }

 private:
  struct Checkpoint {
    std::uint32_t ms;
    std::uint64_t delivered;
  };

  [[nodiscard]] bool TakeReturned(SoundRing& ring);
  void CheckRate(std::uint32_t nowMs);
  bool ShortfallSettled() const { return short_ && polledMs_ - shortSinceMs_ >= lateSamplesGraceMs; }
  CapturePhase Keep(std::size_t samples);
  CapturePhase Fail(std::string message);
  void Copy(std::span<const std::int16_t> buffer);

  SoundStream& stream_;
  SoundCaptureRequest request_;
  std::span<std::uint8_t> samples_;
  std::size_t capacity_;         // N + 2
  std::size_t received_ = 0;     // copied into samples_
  std::uint64_t delivered_ = 0;  // every sample the buffers brought, those past the end included
  std::uint64_t bufferSamples_ = 0;
  std::size_t kept_ = 0;
  std::uint32_t lastPollMs_ = 0;
  std::uint32_t polledMs_ = 0;  // time the window thread was polling, each gap counted up to countedPollGapMs
  std::uint32_t silentMs_ = 0;  // polled time since a buffer last came back
  std::deque<Checkpoint> checkpoints_;
  std::int64_t shortfall_ = 0;       // samples elapsed time asks for beyond those that came back
  bool short_ = false;               // the shortfall is beyond the tolerance
  std::uint32_t shortSinceMs_ = 0;   // polledMs_ when it went beyond
  std::uint64_t goodDelivered_ = 0;  // samples that came back by the last poll without a shortfall
  CapturePhase phase_ = CapturePhase::Recording;
  std::string message_;
};

// The device's name for the messages: the k-th listed; empty for the system's default (and a device no longer
// listed, which falls back to it).
std::string SoundDeviceName(const std::vector<std::string>& names, int device);
// "The sound input <name> ...", or "The default sound input ..." for an empty name.
std::string CannotRecordText(const std::string& deviceName, int rateHz);
std::string LostSamplesText(std::uint64_t lost);
// " 37 %": `done` of `whole`, rounded down.
std::string CaptureProgressText(std::size_t done, std::size_t whole);

}  // namespace sondral
