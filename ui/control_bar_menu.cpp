// PopupMenu1: the bar's option menu, opened from the grip strips and the notification-area icon.
#include "ui/control_bar_form.h"

namespace sondral {

// Each checked callback reads the model when it is called rather than when the entry is built, so
// the checks follow changes made elsewhere, such as loaded settings.
std::vector<win::MenuEntry> ControlBarForm::MenuEntries() {
  const auto checked = [this](MenuItem item) { return [this, item] { return model_.MenuChecked(item); }; };
  // The model takes the click first, so the optional outside action sees the item already applied.
  const auto click = [this](MenuItem item) {
    return [this, item] {
      model_.ClickMenuItem(item);
      if (actions_.menuItemClicked) actions_.menuItemClicked(item);
    };
  };
  // Radio and toggle entries differ only in the fourth field, which is true for items in the
  // 16/8-bit, port and TableCurve/PeakFit groups.
  const auto radio = [&](const char* name, const char* caption, MenuItem item) {
    return win::MenuEntry{name, caption, checked(item), true, false, click(item), {}, {}};
  };
  const auto toggle = [&](const char* name, const char* caption, MenuItem item) {
    return win::MenuEntry{name, caption, checked(item), false, false, click(item), {}, {}};
  };
  const auto action = [](const char* name, const char* caption, std::function<void()> onClick) {
    return win::MenuEntry{name, caption, {}, false, false, std::move(onClick), {}, {}};
  };
  // A separator is an entry with an empty caption and no callbacks.
  const auto separator = [](const char* name) { return win::MenuEntry{name, "", {}, false, false, {}, {}, {}}; };

  win::MenuEntry reorient = action("ReOrient", "ReOrient", [this] { Panel2DblClick(); });
  // Marked as the default entry; it runs the same handler as Panel2's double click.
  reorient.isDefault = true;
  win::MenuEntry port = action("PortAdress", "Port  378", {});
  // The static caption is only the starting text; dynamicCaption supplies the model's current port
  // caption.
  port.dynamicCaption = [this] { return model_.PortCaption(); };
  port.submenu = {radio("N0x3BC1", "3BC", MenuItem::N0x3BC1), radio("N0x3781", "378", MenuItem::N0x3781),
                  radio("N0x2781", "278", MenuItem::N0x2781)};
  win::MenuEntry advanced = action("Advanced", "Advanced", {});
  advanced.submenu = {action("FindSpectraLab", "Find SpectraLab",
                             [this] { if (actions_.findSpectraLab) actions_.findSpectraLab(); }),
                      action("FindTableCurve", "Find TableCurve",
                             [this] { if (actions_.findTableCurve) actions_.findTableCurve(); })};
  return {reorient,
          separator("N1"),
          radio("Bit16", "16 Bit", MenuItem::Bit16),
          radio("Bit8", " 8  Bit", MenuItem::Bit8),
          separator("N2"),
          port,
          separator("N6"),
          radio("TableCurve", "TableCurve", MenuItem::TableCurve),
          radio("PeakFit", "PeakFit", MenuItem::PeakFit),
          separator("N8"),
          toggle("Fitting", "Fitting", MenuItem::Fitting),
          separator("N7"),
          toggle("Test", "Test", MenuItem::Test),
          separator("N5"),
          toggle("MemoryCheck", "Memory Check", MenuItem::MemoryCheck),
          toggle("TimeCorrection", "Time Correction", MenuItem::TimeCorrection),
          separator("N4"),
          advanced,
          action("About", "About", [this] {
            // The History window: the menu must not pop up from the notification area meanwhile.
            menu_->autoPopup = false;
            if (actions_.history) actions_.history();
            menu_->autoPopup = true;
          }),
          separator("N3"),
          action("Exit", "Exit", [this] { ExitClick(); })};
}

}  // namespace sondral
