#pragma once
// Sondral.dat: a sample as x-y text rows for the curve-fitting programs.
#include <string>

#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "samplefiles/xy_sample.h"

namespace sondral {

// Writes the description, then one row per sample i = 0 .. N: "x y" + CR LF, x = i × 1000 / sampleRate
// (milliseconds), y = percent of full scale (sample / 327.68 for 16 bits, (byte - 128) / 1.28 for 8), both as
// C's "%g" prints them. The file is written completely under a temporary name and then put in place of datPath.
// When that fails (or the buffer is shorter than N + 1 samples) it shows "Error Writing Sample File !", returns
// false, and datPath holds what it held before (or the message says where it was left).
[[nodiscard]] bool WriteXyFile(FileSystem& files, MessageBoxes& messages, const std::string& datPath,
                               const XySample& sample);

}  // namespace sondral
