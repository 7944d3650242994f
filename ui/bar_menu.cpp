/*
 * Builds the bar's popup menu as MenuEntry values whose checks, captions and clicks are closures
 * over the BarModel and the given actions. A click on a checkable item goes through
 * BarModel::ClickMenuItem and then afterItemClick. A plain action runs its callback if one is set.
 * The recording-device submenu appears only when more than one device is listed. The closures hold
 * a reference to the model, so the model must outlive the entries.
 */
#include "ui/bar_menu.h"

#include "acquisition/sound_device.h"

namespace sondral {
namespace {

// Copies the action and wraps it so that an unset one does nothing when clicked.
std::function<void()> Run(const std::function<void()>& action) {
  return [action] {
    if (action) action();
  };
}

// "Recording Device": the system's default first, then each device it lists now, by name. The chosen one is
// ticked where it is found by name; a chosen device that is not connected ticks none.
MenuEntry RecordingDeviceMenu(BarModel& model, const std::vector<std::string>& devices) {
  MenuEntry menu{.name = "RecordingDevice", .caption = "Recording Device"};
  const int listed = static_cast<int>(devices.size());
  // k runs from 0 to listed inclusive. Entry 0 is Default and entry k stands for devices[k-1], so
  // two devices give three entries.
  for (int k = 0; k <= listed; ++k) {
    const std::string caption = k == 0 ? "Default" : devices[static_cast<std::size_t>(k - 1)];
    // Each closure keeps its own copy of the device list as it was at build time. An empty place
    // from SoundDevicePlace matches no k, so a device that is not connected ticks nothing.
    const auto checked = [&model, devices, k] { return SoundDevicePlace(model.SoundDevice(), devices) == k; };
    const auto choose = [&model, devices, k] { model.SetSoundDevice(ListedDeviceChoice(devices, k)); };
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
  // Only afterItemClick is copied into the click closure. The actions object is read while the
  // menu is built, and only the model is referenced afterwards.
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
  // The fixed caption is only the start; dynamicCaption replaces it with the model's port caption
  // when the menu is shown.
  MenuEntry port = hinted(action("PortAdress", "Port  378", {}), " ADC Port Adress ");
  port.dynamicCaption = [&model] { return model.PortCaption(); };
  port.submenu = {radio("Port3BC", "3BC", MenuItem::Port3BC), radio("Port378", "378", MenuItem::Port378),
                  radio("Port278", "278", MenuItem::Port278)};
  MenuEntry advanced = action("Advanced", "Advanced", {});
  advanced.submenu = {action("FindSpectraLab", "Find SpectraLab", Run(actions.findSpectraLab)),
                      action("FindTableCurve", "Find TableCurve", Run(actions.findTableCurve))};
  std::vector<MenuEntry> entries{reorient, separator("SourceSeparator"),  // N1
                                 hinted(radio("Bit16", "16 Bit", MenuItem::Bit16), " ADC  Resolution "),
                                 hinted(radio("Bit8", " 8  Bit", MenuItem::Bit8), " ADC  Resolution "),
                                 radio("SoundCard", "Sound Card", MenuItem::SoundCard)};
  // The model sees the current list before the submenu is built, so a device chosen by place can
  // be turned into one chosen by name first.
  model.SeeRecordingDevices(actions.recordingDevices);
  // With one device or none, no submenu appears, but the model still sees the list.
  if (actions.recordingDevices.size() > 1) entries.push_back(RecordingDeviceMenu(model, actions.recordingDevices));
  const std::vector<MenuEntry> rest{separator("PortSeparator"),  // N2
                                    port,
                                    separator("FittingProgramSeparator"),  // N6
                                    radio("TableCurve", "TableCurve", MenuItem::TableCurve),
                                    radio("PeakFit", "PeakFit", MenuItem::PeakFit),
                                    separator("FittingSeparator"),  // N8
                                    toggle("Fitting", "Fitting", MenuItem::Fitting),
                                    separator("TestSeparator"),  // N7
                                    toggle("Test", "Test", MenuItem::Test),
                                    separator("ChecksSeparator"),  // N5
                                    toggle("MemoryCheck", "Memory Check", MenuItem::MemoryCheck),
                                    toggle("TimeCorrection", "Time Correction", MenuItem::TimeCorrection),
                                    separator("CommandsSeparator"),  // N4
                                    advanced,
                                    action("QuickLook", "Quick Look", Run(actions.quickLook)),
                                    action("About", "About", Run(actions.history)),
                                    separator("ExitSeparator"),  // N3
                                    action("Exit", "Exit", Run(actions.exit))};
  // The device submenu, if there is one, goes between the source items and the port section.
  entries.insert(entries.end(), rest.begin(), rest.end());
  return entries;
}

}  // namespace sondral
