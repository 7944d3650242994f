#pragma once
// Everything a run reaches, each part recording what happens: the run's test fixtures build on it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "acquisition/run.h"
#include "simulator/simulated_device.h"
#include "simulator/simulated_port_access.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_sound_input.h"
#include "tests/fakes/process_value_parts.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/recording_run_seams.h"
#include "ui/bar_model.h"

namespace sondral::testing {

// Sample i of a 16-bit run's bytes (int16, little-endian).
inline std::int16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  std::int16_t word;
  std::memcpy(&word, bytes.data() + 2 * i, sizeof word);
  return word;
}

struct RunRig {
  RunRig() { values.paths.samplePathsValid = true; }

  RunSeams Seams(PortAccess& portLayer) {
    return RunSeams{portLayer, memory, clock, delayer, display, analysis, files, messages, soundStream};
  }

  ProcessValues values;
  RecordingMessageBoxes messages;
  BarModel bar{values, messages};
  sim::SimulatedDevice device;  // the converter on port 378
  sim::SimulatedPortAccess ports{device};
  FakeSystemMemory memory;
  FakeClock clock;
  EventLog log;
  RecordingRunDisplay display{log};
  RecordingAnalysisHandOff analysis{log};
  RecordingSampleFiles files{log};
  ScriptedDelayer delayer{log};
  FakeSoundInput sound;
  SoundStream soundStream{sound};  // the live value and the run share it, as in the program
};

}  // namespace sondral::testing
