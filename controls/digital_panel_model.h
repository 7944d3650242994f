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
  const std::string& UnitName() const { return FUnitName; }
  // False when an escape's digits do not fit an int: the unit then holds what came before it, the text is old.
  [[nodiscard]] bool SetUnitName(std::string_view text);
  bool EnableScroll() const { return FEnableScroll; }
  void SetEnableScroll(bool enable) { FEnableScroll = enable; }
  bool InverseControl() const { return FInverseControl; }
  void SetInverseControl(bool inverse) { FInverseControl = inverse; }
  DigitalPanelMode Mode() const { return FMode; }
  void SetMode(DigitalPanelMode mode);
  int Precision() const { return FPrecision; }
  void SetPrecision(int precision);
  int ExpPrecision() const { return FExpPrecision; }
  void SetExpPrecision(int precision);
  int FixPrecision() const { return FFixPrecision; }
  void SetFixPrecision(int precision);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int index) { FGroupIndex = index; }
  long double Value() const { return FValue; }
  void SetValue(long double value);
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double value);
  double MinValue() const { return FMinValue; }
  void SetMinValue(double value);
  double MaxStep() const { return FMaxStep; }
  void SetMaxStep(double step);
  Color ShadowColor() const { return FShadowColor; }
  void SetShadowColor(Color color);
  ShadowDirection ShadowPosition() const { return FShadowPosition; }
  void SetShadowPosition(ShadowDirection position);
  int ShadowSize() const { return FShadowSize; }
  void SetShadowSize(int size);

  std::function<void(DigitalPanelModel& sender, int cursorPlace, int stepDirection)> OnValueScroll;
  std::function<void(DigitalPanelModel& sender)> OnValueChange;
  std::function<void(DigitalPanelModel& sender, MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(DigitalPanelModel& sender, MouseButton button, int x, int y)> OnMouseUp;

  // Inherited panel properties that the painting and the pointer lookup use.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  BevelCut BevelOuter() const { return FBevelOuter; }
  BevelCut BevelInner() const { return FBevelInner; }
  int BevelWidth() const { return FBevelWidth; }
  int BorderWidth() const { return FBorderWidth; }
  void SetBevels(BevelCut outer, BevelCut inner, int bevelWidth, int borderWidth);
  Color PanelColor() const { return FColor; }
  void SetPanelColor(Color color);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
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
  int DigitWidth() const { return FDigitWidth; }
  int LetterWidth() const { return FLetterWidth; }

  // Scroll state, readable for the view and tests.
  int SignColumn() const { return FSignColumn; }
  const DigitalPanelPatterns& Patterns() const { return FPatterns; }
  double Step() const { return FStep; }
  int CursorPlace() const { return FCursorPlace; }
  int StepDirection() const { return FStepDirection; }
  bool TimerEnabled() const { return FTimerEnabled; }
  int TimerInterval() const { return FTimerInterval; }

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

  std::string FUnitName;
  bool FEnableScroll = true;
  bool FInverseControl = false;
  DigitalPanelMode FMode = DigitalPanelMode::Prefix;
  int FPrecision = 0;
  int FExpPrecision = 2;
  int FFixPrecision = 4;
  int FGroupIndex = 0;
  long double FValue = 0;
  double FMaxValue = 0;
  double FMinValue = 0;
  double FMaxStep = 1e12;
  Color FShadowColor = clBlack;
  ShadowDirection FShadowPosition = ShadowDirection::RightBottom;
  int FShadowSize = 1;

  std::string FCaption;
  BevelCut FBevelOuter = BevelCut::Raised;
  BevelCut FBevelInner = BevelCut::None;
  int FBevelWidth = 1;
  int FBorderWidth = 4;
  Color FColor = Rgb(160, 160, 160);
  int FWidth = initialWidth;
  int FHeight = initialHeight;

  DigitalPanelPatterns FPatterns;
  int FSignColumn = 1;
  double FStep = 1.0;
  int FCursorPlace = 0;
  int FStepDirection = 1;
  bool FSignArea = false;
  bool FUnitArea = false;
  int FDigitWidth = 0;
  int FLetterWidth = 0;
  bool FTimerEnabled = false;
  int FTimerInterval = firstRepeatMs;
};

}  // namespace sondral
