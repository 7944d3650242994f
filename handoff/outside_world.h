#pragma once
// Everything the analysis drivers reach outside the process, gathered so one object hands them over:
// the Win32 sides in the program, recording fakes in the tests.
#include <cstdint>
#include <functional>

#include "platform/clipboard.h"
#include "platform/dde_client.h"
#include "platform/file_system.h"
#include "platform/input_synth.h"
#include "platform/message_boxes.h"
#include "platform/open_file_dialog.h"
#include "platform/program_launcher.h"
#include "platform/window_finder.h"
#include "settings/paths.h"

namespace sondral {

struct OutsideWorld {
  WindowFinder& windows;
  InputSynth& input;
  DdeClient& dde;
  Clipboard& clipboard;
  ProgramLauncher& launcher;
  OpenFileDialog& openDialog;
  FileSystem& files;
  MessageBoxes& messages;
  std::function<void(std::uint32_t ms)> delay;  // Delay: waits while processing window messages
  std::function<void()> beep;                   // the system's default beep
  ShortPathForm shortPath;                      // the 8.3 form of an existing path
  std::function<void()> programMissing;         // after an outside program's "Not Found": show the sample instead
};

// Says that an outside program could not be started, then offers the sample another way.
inline void ReportMissingProgram(OutsideWorld& world, const char* message) {
  world.messages.Show(message);
  if (world.programMissing) world.programMissing();
}

}  // namespace sondral
