#pragma once
// The sound card's input, so the capture logic runs natively against a fake and on Windows through waveIn.
// The device records 16-bit mono PCM into a ring of buffers; each filled buffer comes back in order, is read and is
// queued again. Nothing here waits: the window thread asks what has come back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sondral {

enum class SoundInputStatus {
  Ok,
  NoDevice,       // no recording device at all, or no such device
  FormatRefused,  // the device cannot record 16-bit mono at that rate
  Busy,           // another program holds the device
  DeviceFailed,   // the device failed or disappeared
  NoMemory,       // the ring's buffers could not be allocated
};

struct SoundCaptureFormat {
  int device = 0;  // 0 the system's default, k the k-th entry of DeviceNames()
  int rateHz = 44100;
  int bufferSamples = 4410;
  int bufferCount = 16;
};

// The device's own count of the samples it recorded since it started. Drivers differ in what they count: some
// count the samples that found no buffer, some only those that reached one, some only milliseconds.
struct SoundPosition {
  bool failed = false;                   // the device failed or disappeared
  std::optional<std::uint64_t> samples;  // nothing when the driver does not count samples
};

// One open device recording into its ring; destroying it stops the recording and closes the device (a buffer the
// driver still holds then is left to it, never freed under it).
class SoundRing {
 public:
  virtual ~SoundRing() = default;
  // The oldest buffer the device has handed back, with the samples it holds; nothing while none has come back.
  // It stays valid until Requeue.
  [[nodiscard]] virtual std::optional<std::span<const std::int16_t>> Filled() = 0;
  // Gives the buffer from Filled back to the device (after Stop it is only released).
  [[nodiscard]] virtual SoundInputStatus Requeue() = 0;
  // Read it before Stop: stopping resets the count.
  [[nodiscard]] virtual SoundPosition Position() = 0;
  // Buffers queued with the device and not yet back (late ones included). None while recording: the ring ran dry
  // and the device had nowhere to put what it recorded.
  [[nodiscard]] virtual std::size_t HeldByDevice() = 0;
  // Ends the recording: every queued buffer comes back through Filled with what it holds so far.
  virtual void Stop() = 0;
};

struct SoundOpenResult {
  SoundInputStatus status = SoundInputStatus::NoDevice;
  std::unique_ptr<SoundRing> ring;  // set when status is Ok, recording already
};

class SoundInput {
 public:
  virtual ~SoundInput() = default;
  // The recording devices by name, in the system's order.
  virtual std::vector<std::string> DeviceNames() = 0;
  // Opens the device, queues the whole ring and starts recording.
  [[nodiscard]] virtual SoundOpenResult Open(const SoundCaptureFormat& format) = 0;
};

}  // namespace sondral
