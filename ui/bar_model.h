#pragma once
// The control bar's state without its window: field texts with their validation, modes, menu checks,
// position and layout. The Win32 bar shows it; tests drive it directly.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/process_values.h"
#include "platform/message_boxes.h"
#include "platform/mouse_button.h"
#include "settings/control_bar.h"
#include "settings/sound_rates.h"

namespace sondral {

class BarModel : public ControlBar {
 public:
  // Whole: the bar sets the parameters, the port set, the layout, the fitting choice.
  BarModel(ProcessValues& values, MessageBoxes& messages);

  BarPosition Position() const override { return position_; }
  void MoveTo(BarPosition position) override;
  void SwitchLayout() override;
  std::string FieldText(NumericField field) const override;
  void SetFieldText(NumericField field, const std::string& text) override;
  bool ModeChecked(AnalysisMode mode) const override;
  void SetModeChecked(AnalysisMode mode, bool checked) override;
  bool MenuChecked(MenuItem item) const override;
  void SetMenuChecked(MenuItem item, bool checked) override;
  void ClickMenuItem(MenuItem item) override;
  Source ChosenSource() const override;
  void SetSoundCard(int device, std::int32_t rateHz) override;
  // The Recording Device submenu's choice, shown checked whichever source is chosen.
  SoundDeviceChoice SoundDevice() const override { return soundDevice_; }
  void SetSoundDevice(SoundDeviceChoice device) override;
  // The devices the system lists now (the menu lists them each time it opens): a choice by place becomes the
  // choice of the device there, by name; a choice by name notes where its device is now, for byte 394.
  void SeeRecordingDevices(const std::vector<std::string>& names);

  // Press-and-hold stepping of the sample size (halve / double) and the averaging (down / up by one).
  void StepSampleSize(MouseButton held);
  void StepAveraging(MouseButton held);
  // With the sound card chosen, a press on the frequency field steps through soundRates (left down, right up,
  // stopping at the ends); with a converter the field ignores presses.
  void StepFrequency(MouseButton held);
  // The sound card does not average: the field is shown disabled then.
  bool AveragingEnabled() const { return !MenuChecked(MenuItem::SoundCard); }

  std::int32_t Width() const;   // pixels
  std::int32_t Height() const;  // pixels
  const std::string& PortCaption() const { return portCaption_; }
  const std::string& StartHint() const { return startHint_; }

  // Called after every change, so a view can follow.
  std::function<void()> onChanged;

 private:
  void FieldChanged(NumericField field);
  void ShowSoundRate();
  void Changed() const;

  ProcessValues& values_;
  MessageBoxes& messages_;
  BarPosition position_{barDesignLeft, barDesignTop};
  std::array<std::string, 3> fieldTexts_{};
  std::array<bool, analysisModeCount> modes_{false, true, false, false};
  // The resolution group's slots stay unused: its check is resolution_.
  std::array<bool, menuItemCount> checks_{false, false, false, true, false, true,
                                          false, false, false, true, true,  false};
  std::string portCaption_ = "Port  378";
  std::string startHint_ = " 16 - Bit  ADC ";
  // The source, each part once: the checked resolution item (Bit16, Bit8 or SoundCard), the card's device and rate.
  MenuItem resolution_ = MenuItem::Bit16;
  SoundDeviceChoice soundDevice_;
  std::int32_t soundRateHz_ = soundRates[defaultSoundRateIndex];
};

}  // namespace sondral
