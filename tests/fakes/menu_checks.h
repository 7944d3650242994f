#pragma once
// How many items of one of the bar's radio groups are checked: exactly one in any valid state.
#include <initializer_list>

#include "ui/bar_model.h"

namespace sondral {

inline int CheckedCount(const BarModel& bar, std::initializer_list<MenuItem> group) {
  int count = 0;
  for (MenuItem item : group) count += bar.MenuChecked(item) ? 1 : 0;
  return count;
}

}  // namespace sondral
