#pragma once
// What Sondral.ini keeps beyond the 424-byte record, as typed values. Each member holds its key's default until a
// file says otherwise; the record never holds any of them.
#include <array>
#include <optional>
#include <string>

namespace sondral {

enum class TriggerMode { Auto, Normal, Single };
enum class TriggerSlope { Rising, Falling };

inline constexpr std::array<int, 12> liveSweepsMs{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
inline constexpr std::array<int, 6> preTriggerPercents{0, 10, 25, 50, 75, 90};
inline constexpr int minSpectrumSize = 1024;
inline constexpr int maxSpectrumSize = 65536;
inline constexpr int maxSoundDeviceNumber = 255;  // the record's byte 394 counts no further
inline constexpr double maxTriggerLevelPercent = 100.0;
inline constexpr double maxHysteresisPercent = 50.0;

struct IniSettings {
  // [Sound]
  // The recording device by the name the system gives it (cut to 31 characters); empty the system's default.
  // Nothing: the file has no Device key, and byte 394 of the record says which device.
  std::optional<std::string> soundDevice;
  int soundDeviceNumber = 1;  // which of the devices with that name, 1 the first
  // [Live]
  int liveSweepMs = 20;         // one of liveSweepsMs
  int liveSpectrumSize = 4096;  // a power of two, minSpectrumSize .. maxSpectrumSize
  bool liveAverage = false;     // the spectrum averaged over 8 frames
  // [Trigger]
  TriggerMode triggerMode = TriggerMode::Auto;
  TriggerSlope triggerSlope = TriggerSlope::Rising;
  double triggerLevelPercent = 0.0;  // of full scale, -100 .. 100, in tenths
  int preTriggerPercent = 10;        // one of preTriggerPercents
  double hysteresisPercent = 1.0;    // of full scale, 0 .. 50, in tenths
  bool startOnTrigger = false;       // START arms, and the recording begins at the trigger
  // [Recording]
  bool recordUntilStopped = false;  // the sound card records until stopped, straight to disk

  friend bool operator==(const IniSettings&, const IniSettings&) = default;
};

}  // namespace sondral
