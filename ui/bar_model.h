#pragma once
// The control bar's state without its window: field texts with their validation, modes, menu checks,
// position and layout. The Win32 bar shows it; tests drive it directly.
#include <array>
#include <functional>
#include <string>

#include "app/process_values.h"
#include "platform/message_boxes.h"
#include "settings/control_bar.h"

namespace sondral {

class BarModel : public ControlBar {
 public:
  // Whole: the bar sets the parameters, the port set, the header's rate and width, the layout, the fitting choice.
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

  // Press-and-hold stepping of the sample size (halve / double) and the averaging (down / up by one).
  enum class Button { Left = 0, Right = 1, Middle = 2 };
  void StepSampleSize(Button held);
  void StepAveraging(Button held);

  std::int32_t Width() const;   // pixels
  std::int32_t Height() const;  // pixels
  const std::string& PortCaption() const { return portCaption_; }
  const std::string& StartHint() const { return startHint_; }

  // Called after every change, so a view can follow.
  std::function<void()> onChanged;

 private:
  void FieldChanged(NumericField field);
  void Changed() const;

  ProcessValues& values_;
  MessageBoxes& messages_;
  BarPosition position_{barDesignLeft, barDesignTop};
  std::array<std::string, 3> fieldTexts_{};
  std::array<bool, analysisModeCount> modes_{false, true, false, false};
  std::array<bool, menuItemCount> checks_{true, false, false, true, false, true, false, false, false, true, true};
  std::string portCaption_ = "Port  378";
  std::string startHint_ = " 16 - Bit  ADC ";
};

}  // namespace sondral
