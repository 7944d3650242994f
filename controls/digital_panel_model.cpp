#include "controls/digital_panel_model.h"

#include <cmath>
#include <utility>

#include "controls/float_text.h"
#include "controls/property.h"

namespace sondral {
namespace {

constexpr char defaultUnit[] = "\xD9\xB0";  // omega and degree sign in Windows-1253

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

DigitalPanelModel::DigitalPanelModel() {
  SetPrecision(5);
  FFixPrecision = 4;
  FExpPrecision = 2;
  FMaxStep = 1e12;
  FStep = 1.0;
  FSignColumn = 1;
  MakeFormatString();
  (void)SetUnitName(defaultUnit);  // plain bytes: no escape can fail
}

bool DigitalPanelModel::SetUnitName(std::string_view text) {
  ParsedUnit parsed = ParseUnitName(text);
  FUnitName = std::move(parsed.unit);
  if (!parsed.ok) return false;
  SetValue(FValue);
  return true;
}

void DigitalPanelModel::SetMode(DigitalPanelMode mode) {
  if (mode == FMode) return;
  const int index = static_cast<int>(mode);
  if (index < 0) mode = DigitalPanelMode::Prefix;
  if (index > 3) mode = DigitalPanelMode::Hex;
  FMode = mode;
  // The sign column is not restored on leaving hex; only a later range write recomputes it.
  if (FMode == DigitalPanelMode::Hex) FSignColumn = 0;
  SetValue(FValue);
}

void DigitalPanelModel::SetPrecision(int precision) {
  if (precision == FPrecision) return;
  FPrecision = Clamp(precision, 1, 15);
  MakeFormatString();
}

void DigitalPanelModel::SetExpPrecision(int precision) {
  if (precision == FExpPrecision) return;
  FExpPrecision = Clamp(precision, 1, 4);
  MakeFormatString();
}

void DigitalPanelModel::SetFixPrecision(int precision) {
  if (precision == FFixPrecision) return;
  FFixPrecision = Clamp(precision, 1, 15);
  MakeFormatString();
}

void DigitalPanelModel::SetValue(long double value) {
  if (FMaxValue > FMinValue) {
    if (value > FMaxValue) {
      value = FMaxValue;
      SetTimer(false, FTimerInterval);
    }
    if (value < FMinValue) {
      value = FMinValue;
      SetTimer(false, FTimerInterval);
    }
  }
  FValue = value;
  SetCaption(ModeText());
  if (OnValueChange) OnValueChange(*this);
}

void DigitalPanelModel::SetMaxValue(double value) {
  if (value == FMaxValue) return;
  FMaxValue = value;
  const bool unsignedRange = FMaxValue > 0 && FMinValue >= 0 && FMaxValue != FMinValue;
  FSignColumn = unsignedRange || FMode == DigitalPanelMode::Hex ? 0 : 1;
  MakeFormatString();
}

void DigitalPanelModel::SetMinValue(double value) {
  if (value == FMinValue) return;
  FMinValue = value;
  const bool unsignedRange = FMinValue >= 0 && FMaxValue != FMinValue;
  FSignColumn = unsignedRange || FMode == DigitalPanelMode::Hex ? 0 : 1;
  MakeFormatString();
}

void DigitalPanelModel::SetMaxStep(double step) { FMaxStep = std::fabs(step); }

void DigitalPanelModel::SetShadowColor(Color color) {
  if (Assign(FShadowColor, color)) Repaint();
}

void DigitalPanelModel::SetShadowPosition(ShadowDirection position) {
  if (Assign(FShadowPosition, position)) Repaint();
}

void DigitalPanelModel::SetShadowSize(int size) {
  if (Assign(FShadowSize, size)) Repaint();
}

void DigitalPanelModel::SetCaption(std::string caption) {
  FCaption = std::move(caption);
  Repaint();
}

void DigitalPanelModel::SetBevels(BevelCut outer, BevelCut inner, int bevelWidth, int borderWidth) {
  FBevelOuter = outer;
  FBevelInner = inner;
  FBevelWidth = bevelWidth;
  FBorderWidth = borderWidth;
  Repaint();
}

void DigitalPanelModel::SetPanelColor(Color color) {
  FColor = color;
  Repaint();
}

void DigitalPanelModel::SetSize(int width, int height) {
  FWidth = width;
  FHeight = height;
}

void DigitalPanelModel::SetCellWidths(int digitWidth, int letterWidth) {
  FDigitWidth = digitWidth;
  FLetterWidth = letterWidth;
}

void DigitalPanelModel::MakeFormatString() {
  FPatterns = MakePatterns(FSignColumn, FPrecision, FExpPrecision);
  SetValue(FValue);
}

std::string DigitalPanelModel::ModeText() const {
  return DigitalPanelText({FMode, FValue, FPrecision, FSignColumn, FFixPrecision, FUnitName, FPatterns});
}

bool DigitalPanelModel::GetScrollParameters() {
  const std::optional<int> pointerX = PointerClientX();
  // Before the first paint no cell width is known, so no column can be told from a position.
  if (!pointerX || FDigitWidth <= 0) return false;
  int x = *pointerX;
  if (FBevelOuter != BevelCut::None) x -= FBevelWidth;
  if (FBevelInner != BevelCut::None) x -= FBevelWidth;
  x -= FBorderWidth;
  if (x < 0) x = 0;
  FCursorPlace = x / FDigitWidth - FSignColumn;
  return true;
}

void DigitalPanelModel::RecomputeStep(int c) {
  const long double v = FValue;
  const long double magnitude = std::fabs(v);
  switch (FMode) {
    case DigitalPanelMode::Hex:
      FStep = std::pow(16.0, FFixPrecision - 1 - c);
      return;
    case DigitalPanelMode::Fixed:
      if (c >= FFixPrecision) --c;  // the decimal point
      FStep = std::pow(10.0, FFixPrecision - 1 - c);
      return;
    case DigitalPanelMode::Prefix:
      if (v != 0 && InPrefixRange(v)) {
        const int n = IntegerLog10(magnitude * 1e18L);
        if (c > n % 3) --c;  // the shown number has n mod 3 + 1 integer digits, then the point
        FStep = std::pow(10.0, n - 18 - c);
        return;
      }
      break;
    case DigitalPanelMode::Exponent:
      break;
  }
  if (c > 0) --c;
  // Zero (and a value without digits) has no weight of its own: the previous step stays.
  if (v != 0 && std::isfinite(v)) FStep = std::pow(10.0, FloorLog10(magnitude) - c);
}

void DigitalPanelModel::Scroll() {
  FSignArea = false;
  FUnitArea = false;
  const int c = FCursorPlace;
  if (c == -1) {
    FSignArea = true;
  } else if (c > FPrecision + 1) {
    FUnitArea = true;
  } else {
    RecomputeStep(c);
    if (FStep > FMaxStep) FStep = FMaxStep;
  }
  ChangeValue();
}

void DigitalPanelModel::ChangeValue() {
  if (!FEnableScroll) return;
  // The captured direction stays as it is, so an auto-repeat keeps going one way.
  const int d = FInverseControl ? -FStepDirection : FStepDirection;
  if (FSignArea) {
    if ((FValue > 0 && d < 0) || (FValue < 0 && d > 0)) SetValue(-FValue);
  } else if (FUnitArea) {
    const long double base = FMode == DigitalPanelMode::Hex ? 16 : 10;
    SetValue(d > 0 ? FValue * base : FValue / base);
  } else {
    SetValue(FValue + d * static_cast<long double>(FStep));
  }
}

void DigitalPanelModel::ScrollByClick() {
  if (!FEnableScroll) return;
  if (OnValueScroll) OnValueScroll(*this, FCursorPlace, FStepDirection);
  Scroll();
}

void DigitalPanelModel::ValueScroll(int cursorPlace, int stepDirection) {
  FCursorPlace = cursorPlace;
  FStepDirection = stepDirection;
  Scroll();
}

void DigitalPanelModel::ChangeValueExt(int direction) {
  FStepDirection = direction > 0 ? 1 : -1;
  if (GetScrollParameters()) ScrollByClick();
}

void DigitalPanelModel::SetTimer(bool enabled, int intervalMs) {
  if (enabled == FTimerEnabled && intervalMs == FTimerInterval) return;
  FTimerEnabled = enabled;
  FTimerInterval = intervalMs;
  TimerChanged();
}

void DigitalPanelModel::MouseDown(MouseButton button, int x, int y) {
  (void)GetScrollParameters();  // a press outside any known column keeps the previous one
  if (button == MouseButton::Left) FStepDirection = -1;
  if (button == MouseButton::Right) FStepDirection = 1;
  if (FTimerEnabled) {
    SetTimer(false, FTimerInterval);
  } else {
    SetTimer(true, firstRepeatMs);
  }
  if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void DigitalPanelModel::MouseUp(MouseButton button, int x, int y) {
  // A release outside leaves a latched auto-repeat running until the next press or wheel turn over the panel.
  if (x > 0 && x < FWidth && y > 0 && y < FHeight) SetTimer(false, FTimerInterval);
  if (FTimerInterval > repeatMs) ScrollByClick();  // no tick since the press: a click steps once
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void DigitalPanelModel::TimerExpired() {
  SetTimer(FTimerEnabled, repeatMs);
  try {
    ScrollByClick();
  } catch (...) {
    SetTimer(false, FTimerInterval);
    throw;
  }
}

void DigitalPanelModel::MouseWheel(int delta) {
  if (!GetScrollParameters()) return;
  if (FTimerEnabled) {
    SetTimer(false, FTimerInterval);
    return;
  }
  FStepDirection = delta > 0 ? 1 : -1;
  ScrollByClick();
}

}  // namespace sondral
