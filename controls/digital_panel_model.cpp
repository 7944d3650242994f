/*
 * Holds a numeric display's value, range, precision and display mode, and renders the caption
 * through DigitalPanelText. Every setter that changes the format rebuilds the patterns and
 * re-renders through SetValue, which also clamps the value and fires OnValueChange. Scrolling runs
 * in a fixed order. GetScrollParameters turns the pointer position into a column, and Scroll picks
 * the sign cell, the unit cell or a digit's step. ChangeValue then applies the direction. Mouse
 * presses start a timer whose ticks call ScrollByClick for auto-repeat.
 */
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

// fixPrecision_ and expPrecision_ are set directly, skipping their clamps, so MakeFormatString is
// called once more afterwards to use them.
DigitalPanelModel::DigitalPanelModel() {
  SetPrecision(5);
  fixPrecision_ = 4;
  expPrecision_ = 2;
  maxStep_ = 1e12;
  step_ = 1.0;
  signColumn_ = 1;
  MakeFormatString();
  (void)SetUnitName(defaultUnit);  // plain bytes: no escape can fail
}

// The parsed unit is stored even on failure, but only a successful parse re-renders the caption.
bool DigitalPanelModel::SetUnitName(std::string_view text) {
  ParsedUnit parsed = ParseUnitName(text);
  unitName_ = std::move(parsed.unit);
  if (!parsed.ok) return false;
  SetValue(value_);
  return true;
}

void DigitalPanelModel::SetMode(DigitalPanelMode mode) {
  if (mode == mode_) return;
  const int index = static_cast<int>(mode);
  // An out-of-range mode below 0 becomes Prefix and one above 3 becomes Hex.
  if (index < 0) mode = DigitalPanelMode::Prefix;
  if (index > 3) mode = DigitalPanelMode::Hex;
  mode_ = mode;
  // The sign column is not restored on leaving hex; only a later range write recomputes it.
  if (mode_ == DigitalPanelMode::Hex) signColumn_ = 0;
  SetValue(value_);
}

void DigitalPanelModel::SetPrecision(int precision) {
  if (precision == precision_) return;
  // The equality test uses the unclamped argument, so SetPrecision(20) with 15 already set clamps
  // to 15 and still rebuilds.
  precision_ = Clamp(precision, 1, 15);
  MakeFormatString();
}

void DigitalPanelModel::SetExpPrecision(int precision) {
  if (precision == expPrecision_) return;
  expPrecision_ = Clamp(precision, 1, 4);
  MakeFormatString();
}

void DigitalPanelModel::SetFixPrecision(int precision) {
  if (precision == fixPrecision_) return;
  fixPrecision_ = Clamp(precision, 1, 15);
  MakeFormatString();
}

void DigitalPanelModel::SetValue(long double value) {
  // Clamping only applies to a real range; an equal or inverted range lets any value through.
  // Reaching a bound also stops the auto-repeat, so with a range of 0..10 a held scroll stops at
  // 10.
  if (maxValue_ > minValue_) {
    if (value > maxValue_) {
      value = maxValue_;
      SetTimer(false, timerInterval_);
    }
    if (value < minValue_) {
      value = minValue_;
      SetTimer(false, timerInterval_);
    }
  }
  value_ = value;
  SetCaption(ModeText());
  if (OnValueChange) OnValueChange(*this);
}

void DigitalPanelModel::SetMaxValue(double value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  const bool unsignedRange = maxValue_ > 0 && minValue_ >= 0 && maxValue_ != minValue_;
  // A range such as 0..100 needs no sign cell, so the digits start one column further left.
  signColumn_ = unsignedRange || mode_ == DigitalPanelMode::Hex ? 0 : 1;
  // Through SetValue this also clamps the present value into the new range.
  MakeFormatString();
}

void DigitalPanelModel::SetMinValue(double value) {
  if (value == minValue_) return;
  minValue_ = value;
  const bool unsignedRange = minValue_ >= 0 && maxValue_ != minValue_;
  signColumn_ = unsignedRange || mode_ == DigitalPanelMode::Hex ? 0 : 1;
  MakeFormatString();
}

// The cap is kept as a magnitude, so a negative argument caps the same as a positive one.
void DigitalPanelModel::SetMaxStep(double step) { maxStep_ = std::fabs(step); }

void DigitalPanelModel::SetShadowColor(Color color) {
  if (Assign(shadowColor_, color)) Repaint();
}

void DigitalPanelModel::SetShadowPosition(ShadowDirection position) {
  if (Assign(shadowPosition_, position)) Repaint();
}

void DigitalPanelModel::SetShadowSize(int size) {
  if (Assign(shadowSize_, size)) Repaint();
}

void DigitalPanelModel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Repaint();
}

void DigitalPanelModel::SetBevels(BevelCut outer, BevelCut inner, int bevelWidth, int borderWidth) {
  bevelOuter_ = outer;
  bevelInner_ = inner;
  bevelWidth_ = bevelWidth;
  borderWidth_ = borderWidth;
  Repaint();
}

void DigitalPanelModel::SetPanelColor(Color color) {
  color_ = color;
  Repaint();
}

void DigitalPanelModel::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void DigitalPanelModel::SetCellWidths(int digitWidth, int letterWidth) {
  digitWidth_ = digitWidth;
  letterWidth_ = letterWidth;
}

void DigitalPanelModel::MakeFormatString() {
  patterns_ = MakePatterns(signColumn_, precision_, expPrecision_);
  SetValue(value_);
}

std::string DigitalPanelModel::ModeText() const {
  return DigitalPanelText({mode_, value_, precision_, signColumn_, fixPrecision_, unitName_, patterns_});
}

bool DigitalPanelModel::GetScrollParameters() {
  const std::optional<int> pointerX = PointerClientX();
  // Before the first paint no cell width is known, so no column can be told from a position.
  if (!pointerX || digitWidth_ <= 0) return false;
  int x = *pointerX;
  if (bevelOuter_ != BevelCut::None) x -= bevelWidth_;
  if (bevelInner_ != BevelCut::None) x -= bevelWidth_;
  x -= borderWidth_;
  if (x < 0) x = 0;
  // Example: with pointer x 35, two bevels of 2, a border of 1, cells of 10 and a sign column,
  // (35-2-2-1)/10-1 gives column 2. Column -1 is the sign cell.
  cursorPlace_ = x / digitWidth_ - signColumn_;
  return true;
}

void DigitalPanelModel::RecomputeStep(int c) {
  const long double v = value_;
  const long double magnitude = std::fabs(v);
  switch (mode_) {
    case DigitalPanelMode::Hex:
      // With fixPrecision_ 4, column 0 steps by 16^3 = 4096.
      step_ = std::pow(16.0, fixPrecision_ - 1 - c);
      return;
    case DigitalPanelMode::Fixed:
      if (c >= fixPrecision_) --c;  // the decimal point
      // With fixPrecision_ 4, column 0 steps by 1000 and column 5, past the point, by 0.1.
      step_ = std::pow(10.0, fixPrecision_ - 1 - c);
      return;
    case DigitalPanelMode::Prefix:
      if (v != 0 && InPrefixRange(v)) {
        // n is the integer log of the value scaled by 10^18. For n = 21, n mod 3 is 0, so column 0
        // steps by 10^3 and column 2, past the point, by 10^2.
        const int n = IntegerLog10(magnitude * 1e18L);
        if (c > n % 3) --c;  // the shown number has n mod 3 + 1 integer digits, then the point
        step_ = std::pow(10.0, n - 18 - c);
        return;
      }
      break;
    case DigitalPanelMode::Exponent:
      break;
  }
  // Exponent form, and prefix values out of range, show one digit before the point, so columns
  // past it shift by one.
  if (c > 0) --c;
  // Zero (and a value without digits) has no weight of its own: the previous step stays.
  if (v != 0 && std::isfinite(v)) step_ = std::pow(10.0, FloorLog10(magnitude) - c);
}

void DigitalPanelModel::Scroll() {
  signArea_ = false;
  unitArea_ = false;
  const int c = cursorPlace_;
  if (c == -1) {
    signArea_ = true;
  } else if (c > precision_ + 1) {
    unitArea_ = true;
  } else {
    RecomputeStep(c);
    if (step_ > maxStep_) step_ = maxStep_;
  }
  ChangeValue();
}

void DigitalPanelModel::ChangeValue() {
  if (!enableScroll_) return;
  // The captured direction stays as it is, so an auto-repeat keeps going one way.
  const int d = inverseControl_ ? -stepDirection_ : stepDirection_;
  if (signArea_) {
    // The direction picks the sign: a negative direction makes a positive value negative, and a
    // positive direction makes a negative value positive.
    if ((value_ > 0 && d < 0) || (value_ < 0 && d > 0)) SetValue(-value_);
  } else if (unitArea_) {
    const long double base = mode_ == DigitalPanelMode::Hex ? 16 : 10;
    // Turning in the unit cell moves the value by one place of the mode's base.
    SetValue(d > 0 ? value_ * base : value_ / base);
  } else {
    SetValue(value_ + d * static_cast<long double>(step_));
  }
}

void DigitalPanelModel::ScrollByClick() {
  if (!enableScroll_) return;
  // Peers get the raw column and direction, before inversion, and can replay them through
  // ValueScroll without firing this event again.
  if (OnValueScroll) OnValueScroll(*this, cursorPlace_, stepDirection_);
  Scroll();
}

void DigitalPanelModel::ValueScroll(int cursorPlace, int stepDirection) {
  cursorPlace_ = cursorPlace;
  stepDirection_ = stepDirection;
  Scroll();
}

void DigitalPanelModel::ChangeValueExt(int direction) {
  stepDirection_ = direction > 0 ? 1 : -1;
  if (GetScrollParameters()) ScrollByClick();
}

void DigitalPanelModel::SetTimer(bool enabled, int intervalMs) {
  // TimerChanged is called only on a real change.
  if (enabled == timerEnabled_ && intervalMs == timerInterval_) return;
  timerEnabled_ = enabled;
  timerInterval_ = intervalMs;
  TimerChanged();
}

void DigitalPanelModel::MouseDown(MouseButton button, int x, int y) {
  (void)GetScrollParameters();  // a press outside any known column keeps the previous one
  if (button == MouseButton::Left) stepDirection_ = -1;
  if (button == MouseButton::Right) stepDirection_ = 1;
  // A press while repeating only stops the repeat; a press while idle starts it with the first
  // delay.
  if (timerEnabled_) {
    SetTimer(false, timerInterval_);
  } else {
    SetTimer(true, firstRepeatMs);
  }
  if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void DigitalPanelModel::MouseUp(MouseButton button, int x, int y) {
  // A release outside leaves a latched auto-repeat running until the next press or wheel turn over the panel.
  if (x > 0 && x < width_ && y > 0 && y < height_) SetTimer(false, timerInterval_);
  if (timerInterval_ > repeatMs) ScrollByClick();  // no tick since the press: a click steps once
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void DigitalPanelModel::TimerExpired() {
  // After the first tick the interval drops to repeatMs. On an exception the repeat is stopped
  // before rethrowing, so a failing handler does not keep firing.
  SetTimer(timerEnabled_, repeatMs);
  try {
    ScrollByClick();
  } catch (...) {
    SetTimer(false, timerInterval_);
    throw;
  }
}

void DigitalPanelModel::MouseWheel(int delta) {
  if (!GetScrollParameters()) return;
  // A wheel turn over a repeating panel only stops the repeat and does not step.
  if (timerEnabled_) {
    SetTimer(false, timerInterval_);
    return;
  }
  stepDirection_ = delta > 0 ? 1 : -1;
  ScrollByClick();
}

}  // namespace sondral
