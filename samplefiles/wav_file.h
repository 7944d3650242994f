#pragma once
// Sondral.wav: the sample as a mono PCM WAV file, the previous one kept as SondralOld.wav.
#include <cstdint>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "samplefiles/wave_header.h"

namespace sondral {

// Writes `header` and `sampleBytes` (the header's dataSize bytes: the sample buffer from its second sample on) as
// wavPath, keeping the file that was there as oldWavPath (an older oldWavPath is dropped; with no wavPath there is
// no previous sample and oldWavPath is dropped too). The new file is written completely under a temporary name
// before anything is moved, so no failure loses a good sample:
//  - the previous file cannot be moved aside: "Check  <Make Backup>  in  SpectraLAB  File I/O  Options !";
//  - the new file cannot be written or put in place (or its bytes disagree with the header's dataSize):
//    "Error Writing Sample File !".
// Either way false, and wavPath and oldWavPath hold what they held before; when an undo failed too, the message
// goes on to say where each file was left.
[[nodiscard]] bool WriteWaveFile(FileSystem& files, MessageBoxes& messages, const std::string& wavPath,
                                 const std::string& oldWavPath, const WaveHeader& header,
                                 std::span<const std::uint8_t> sampleBytes);

}  // namespace sondral
