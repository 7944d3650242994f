#pragma once
// What the bar's buttons and menu items do beyond the bar itself; the entry point wires them to the acquisition,
// the analysis drivers and the secondary windows. An unset action does nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/live_input.h"
#include "settings/control_bar.h"

namespace sondral {

struct BarActions {
  std::function<void()> start;                                     // START_SpeedButton5Click (also Space)
  std::function<void(AnalysisMode)> viewButton;                    // the four view buttons, by their mode
  std::function<void()> about;                                     // SpeedButton6Click: the About window
  std::function<void()> history;                                   // the menu's About item: the History window
  std::function<void()> farewell;                                  // FormClose: the farewell splash
  std::function<void()> findSpectraLab;                            // FindSpectraLabClick
  std::function<void()> findTableCurve;                            // FindTableCurveClick
  std::function<void()> quickLook;                                 // the menu's Quick Look item
  std::function<void(const std::vector<std::string>&)> viewFiles;  // files dropped on the bar: Quick Look on each
  std::function<void(MenuItem)> menuItemClicked;                   // after the bar's own action of a checked item
  // True when the close must wait: an analysis sequence is ending its waits and closes the bar again after.
  std::function<bool()> deferClose;
  // What the live-value field shows after the live-input timer's tick; nothing leaves it as it stands (a reading
  // under way).
  std::function<std::optional<LiveReading>()> readLiveInput;  // Timer4Timer
  // The session ends (log-off or shutdown): a recording in progress is stopped and its files written.
  std::function<void()> sessionEnding;
  // The system's recording devices by name, for the menu.
  std::function<std::vector<std::string>()> recordingDevices;
};

}  // namespace sondral
