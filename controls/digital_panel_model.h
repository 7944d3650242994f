#pragma once
// The digital value panel without its window: published properties, the text of the value, the column under
// the pointer, the step of each column and the auto-repeat of a held button. The Win32 control derives from it
// and supplies the hooks (repaint, timer, pointer position); tests derive from it with simulated ones.
#include <functional>
#include <optional>
#include <string>

#include "controls/bevel.h"
#include "controls/color.h"
#include "controls/digital_panel_text.h"
#include "platform/mouse_button.h"

namespace sondral {

class DigitalPanelModel {
 public:
  static constexpr int initialWidth = 122;
  static constexpr int initialHeight = 24;
  static constexpr int firstRepeatMs = 300;
  static constexpr int repeatMs = 200;

  DigitalPanelModel();
  DigitalPanelModel(const DigitalPanelModel&) = delete;
  DigitalPanelModel& operator=(const DigitalPanelModel&) = delete;
  virtual ~DigitalPanelModel() = default;

  // Published properties.
  const std::string& UnitName() const { return unitName_; }
  // False when an escape's digits do not fit an int: the unit then holds what came before it, the text is old.
  [[nodiscard]] bool SetUnitName(std::string_view text);
  bool EnableScroll() const { return enableScroll_; }
  void SetEnableScroll(bool enable) { enableScroll_ = enable; }
  bool InverseControl() const { return inverseControl_; }
  void SetInverseControl(bool inverse) { inverseControl_ = inverse; }
  DigitalPanelMode Mode() const { return mode_; }
  void SetMode(DigitalPanelMode mode);
  int Precision() const { return precision_; }
  void SetPrecision(int precision);
  int ExpPrecision() const { return expPrecision_; }
  void SetExpPrecision(int precision);
  int FixPrecision() const { return fixPrecision_; }
  void SetFixPrecision(int precision);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index) { groupIndex_ = index; }
  long double Value() const { return value_; }
  void SetValue(long double value);
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value);
  double MinValue() const { return minValue_; }
  void SetMinValue(double value);
  double MaxStep() const { return maxStep_; }
  void SetMaxStep(double step);
  Color ShadowColor() const { return shadowColor_; }
  void SetShadowColor(Color color);
  ShadowDirection ShadowPosition() const { return shadowPosition_; }
  void SetShadowPosition(ShadowDirection position);
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int size);

  std::function<void(DigitalPanelModel& sender, int cursorPlace, int stepDirection)> OnValueScroll;
  std::function<void(DigitalPanelModel& sender)> OnValueChange;
  std::function<void(DigitalPanelModel& sender, MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(DigitalPanelModel& sender, MouseButton button, int x, int y)> OnMouseUp;

  // Inherited panel properties that the painting and the pointer lookup use.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  BevelCut BevelOuter() const { return bevelOuter_; }
  BevelCut BevelInner() const { return bevelInner_; }
  int BevelWidth() const { return bevelWidth_; }
  int BorderWidth() const { return borderWidth_; }
  void SetBevels(BevelCut outer, BevelCut inner, int bevelWidth, int borderWidth);
  Color PanelColor() const { return color_; }
  void SetPanelColor(Color color);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height);

  // Rebuilds both patterns from the sign column and precisions, then re-applies the value.
  void MakeFormatString();
  // Program control: step the given column, or the column under the pointer.
  void ValueScroll(int cursorPlace, int stepDirection);
  void ChangeValueExt(int direction);

  // Input, as the window delivers it.
  void MouseDown(MouseButton button, int x, int y);
  void MouseUp(MouseButton button, int x, int y);
  void TimerExpired();
  // The wheel steps the digit under the pointer; a wheel turn that reaches a panel elsewhere changes nothing.
  void MouseWheel(int delta);

  // Cell widths measured by painting; 0 until the first paint.
  void SetCellWidths(int digitWidth, int letterWidth);
  int DigitWidth() const { return digitWidth_; }
  int LetterWidth() const { return letterWidth_; }

  // Scroll state, readable for the view and tests.
  int SignColumn() const { return signColumn_; }
  const DigitalPanelPatterns& Patterns() const { return patterns_; }
  double Step() const { return step_; }
  int CursorPlace() const { return cursorPlace_; }
  int StepDirection() const { return stepDirection_; }
  bool TimerEnabled() const { return timerEnabled_; }
  int TimerInterval() const { return timerInterval_; }

 protected:
  // The panel's picture is stale.
  virtual void Repaint() {}
  // The auto-repeat timer was enabled, disabled or given a new interval.
  virtual void TimerChanged() {}
  // Client x of the pointer when the enabled control under it is this panel, else nothing.
  virtual std::optional<int> PointerClientX() const { return std::nullopt; }

 private:
  [[nodiscard]] bool GetScrollParameters();
  void Scroll();
  void ChangeValue();
  void ScrollByClick();
  void SetTimer(bool enabled, int intervalMs);
  void RecomputeStep(int column);
  std::string ModeText() const;

  std::string unitName_;
  bool enableScroll_ = true;
  bool inverseControl_ = false;
  DigitalPanelMode mode_ = DigitalPanelMode::Prefix;
  int precision_ = 0;
  int expPrecision_ = 2;
  int fixPrecision_ = 4;
  int groupIndex_ = 0;
  long double value_ = 0;
  double maxValue_ = 0;
  double minValue_ = 0;
  double maxStep_ = 1e12;
  Color shadowColor_ = clBlack;
  ShadowDirection shadowPosition_ = ShadowDirection::RightBottom;
  int shadowSize_ = 1;

  std::string caption_;
  BevelCut bevelOuter_ = BevelCut::Raised;
  BevelCut bevelInner_ = BevelCut::None;
  int bevelWidth_ = 1;
  int borderWidth_ = 4;
  Color color_ = Rgb(160, 160, 160);
  int width_ = initialWidth;
  int height_ = initialHeight;

  DigitalPanelPatterns patterns_;
  int signColumn_ = 1;
  double step_ = 1.0;
  int cursorPlace_ = 0;
  int stepDirection_ = 1;
  bool signArea_ = false;
  bool unitArea_ = false;
  int digitWidth_ = 0;
  int letterWidth_ = 0;
  bool timerEnabled_ = false;
  int timerInterval_ = firstRepeatMs;
};

}  // namespace sondral
