#include "ui/bar_menu.h"

namespace sondral {
namespace {

std::function<void()> Run(const std::function<void()>& action) {
  return [action] {
    if (action) action();
  };
}

// "Recording Device": the system's default first, then each device by name; byte 394 holds the position.
MenuEntry RecordingDeviceMenu(BarModel& model, const std::vector<std::string>& devices) {
  MenuEntry menu{.name = "RecordingDevice", .caption = "Recording Device"};
  const int listed = static_cast<int>(devices.size());
  for (int k = 0; k <= listed; ++k) {
    const std::string caption = k == 0 ? "Default" : devices[static_cast<std::size_t>(k - 1)];
    // A stored device the system no longer lists records from the default.
    const auto checked = [&model, k, listed] {
      const int chosen = model.SoundDevice();
      return chosen == k || (k == 0 && (chosen < 0 || chosen > listed));
    };
    const auto choose = [&model, k] { model.SetSoundDevice(k); };
    menu.submenu.push_back(MenuEntry{.name = "RecordingDevice" + std::to_string(k),
                                     .caption = caption,
                                     .checked = checked,
                                     .radio = true,
                                     .onClick = choose});
  }
  return menu;
}

}  // namespace

std::vector<MenuEntry> BarMenuEntries(BarModel& model, const BarMenuActions& actions) {
  const auto checkable = [&model, &actions](const char* name, const char* caption, MenuItem item, bool radio) {
    return MenuEntry{.name = name,
                     .caption = caption,
                     .checked = [&model, item] { return model.MenuChecked(item); },
                     .radio = radio,
                     .onClick =
                         [&model, item, after = actions.afterItemClick] {
                           model.ClickMenuItem(item);
                           if (after) after(item);
                         }};
  };
  const auto radio = [&](const char* name, const char* caption, MenuItem item) {
    return checkable(name, caption, item, true);
  };
  const auto toggle = [&](const char* name, const char* caption, MenuItem item) {
    return checkable(name, caption, item, false);
  };
  const auto action = [](const char* name, const char* caption, std::function<void()> onClick) {
    return MenuEntry{.name = name, .caption = caption, .onClick = std::move(onClick)};
  };
  const auto separator = [](const char* name) { return MenuEntry{.name = name}; };

  const auto hinted = [](MenuEntry entry, const char* hint) {
    entry.hint = hint;
    return entry;
  };

  MenuEntry reorient = hinted(action("ReOrient", "ReOrient", Run(actions.reorient)), " ReOrient Form ");
  reorient.isDefault = true;
  MenuEntry port = hinted(action("PortAdress", "Port  378", {}), " ADC Port Adress ");
  port.dynamicCaption = [&model] { return model.PortCaption(); };
  port.submenu = {radio("Port3BC", "3BC", MenuItem::Port3BC), radio("Port378", "378", MenuItem::Port378),
                  radio("Port278", "278", MenuItem::Port278)};
  MenuEntry advanced = action("Advanced", "Advanced", {});
  advanced.submenu = {action("FindSpectraLab", "Find SpectraLab", Run(actions.findSpectraLab)),
                      action("FindTableCurve", "Find TableCurve", Run(actions.findTableCurve))};
  std::vector<MenuEntry> entries{reorient, separator("N1"),
                                 hinted(radio("Bit16", "16 Bit", MenuItem::Bit16), " ADC  Resolution "),
                                 hinted(radio("Bit8", " 8  Bit", MenuItem::Bit8), " ADC  Resolution "),
                                 radio("SoundCard", "Sound Card", MenuItem::SoundCard)};
  if (actions.recordingDevices.size() > 1) entries.push_back(RecordingDeviceMenu(model, actions.recordingDevices));
  const std::vector<MenuEntry> rest{separator("N2"),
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
                                    action("QuickLook", "Quick Look", Run(actions.quickLook)),
                                    action("About", "About", Run(actions.history)),
                                    separator("N3"),
                                    action("Exit", "Exit", Run(actions.exit))};
  entries.insert(entries.end(), rest.begin(), rest.end());
  return entries;
}

}  // namespace sondral
