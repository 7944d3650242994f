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
  std::vector<std::string> recordingDevices;     // the system's, by name; a choice among them when more than one
};

std::vector<MenuEntry> BarMenuEntries(BarModel& model, const BarMenuActions& actions);  // PopupMenu1

}  // namespace sondral
