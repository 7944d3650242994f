#pragma once
// The sound input over WINMM's waveIn functions, which every Windows since 95 exports. The ring's headers are
// polled for WHDR_DONE (no callback thread): the window thread asks, nothing waits.
#include "platform/sound_input.h"

namespace sondral::win {

class Win32SoundInput : public SoundInput {
 public:
  std::vector<std::string> DeviceNames() override;
  SoundOpenResult Open(const SoundCaptureFormat& format) override;
};

}  // namespace sondral::win
