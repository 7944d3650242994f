#pragma once
// The sound input over WINMM's waveIn functions, which every Windows since 95 exports. The ring's headers are
// polled for WHDR_DONE (no callback thread): the window thread asks, nothing waits.
#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <cstddef>

#include "platform/sound_input.h"

namespace sondral::win {

// The waveIn calls a ring makes: WINMM's own, or a test's driver that keeps its buffers.
struct WaveInCalls {
  MMRESULT(WINAPI* open)(LPHWAVEIN, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD) = ::waveInOpen;
  MMRESULT(WINAPI* prepare)(HWAVEIN, LPWAVEHDR, UINT) = ::waveInPrepareHeader;
  MMRESULT(WINAPI* unprepare)(HWAVEIN, LPWAVEHDR, UINT) = ::waveInUnprepareHeader;
  MMRESULT(WINAPI* add)(HWAVEIN, LPWAVEHDR, UINT) = ::waveInAddBuffer;
  MMRESULT(WINAPI* start)(HWAVEIN) = ::waveInStart;
  MMRESULT(WINAPI* reset)(HWAVEIN) = ::waveInReset;
  MMRESULT(WINAPI* close)(HWAVEIN) = ::waveInClose;
  MMRESULT(WINAPI* position)(HWAVEIN, LPMMTIME, UINT) = ::waveInGetPosition;
};

class Win32SoundInput : public SoundInput {
 public:
  Win32SoundInput() = default;
  explicit Win32SoundInput(const WaveInCalls& calls) : calls_(calls) {}

  std::vector<std::string> DeviceNames() override;
  SoundOpenResult Open(const SoundCaptureFormat& format) override;

  // Rings whose memory was left to a driver that did not let go of it (a reset, an unprepare or the close
  // refused): never freed, since the driver may still write into it.
  static std::size_t AbandonedRings();

 private:
  WaveInCalls calls_;
};

}  // namespace sondral::win
