#pragma once
// The bar's option menu, as data over the bar's state.
#include <functional>
#include <string>
#include <vector>

#include "platform/menu_entry.h"
#include "ui/bar_model.h"

namespace sondral {

struct BarMenuActions {
  std::function<void()> reorient;  // Panel2DblClick
  std::function<void()> history;   // the About item: the History window
  std::function<void()> exit;      // ExitClick
  std::function<void()> findSpectraLab;
  std::function<void()> findTableCurve;
  std::function<void(MenuItem)> afterItemClick;  // after the bar's own action of a checkable item
  std::function<void()> quickLook;               // the last run's sample in a Quick Look window
  // The system's recording devices by name as they are now: the menu is built afresh each time it opens, and
  // a choice among them is offered when there is more than one.
  std::vector<std::string> recordingDevices;
};

// Also shows the model the devices listed now (BarModel::SeeRecordingDevices).
std::vector<MenuEntry> BarMenuEntries(BarModel& model, const BarMenuActions& actions);  // PopupMenu1

}  // namespace sondral
