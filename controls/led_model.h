#pragma once
// The LED lamp without its window: its geometry at a size, its two shades, the click toggle and the wheel event.
#include <functional>
#include <string>

#include "controls/color.h"
#include "controls/geometry.h"

namespace sondral {

inline constexpr int MaxLedSize = 30;  // pixels; a larger lamp is reduced when painted

struct LedGeometry {
  int width;  // after the reduction to MaxLedSize
  int height;
  int reflexInset;  // c
  int penWidth;     // p
  Rect body;
  bool small;  // below 12 pixels either way: a filled pie, then the outline
  ArcSpec reflex;
  int reflexPenWidth;
};

LedGeometry ComputeLedGeometry(int width, int height);

struct LedShades {
  Color highlight;  // lightness 200
  Color dark;       // lightness 50
};
LedShades ComputeLedShades(Color rgb);

class LedModel {
 public:
  static constexpr int initialSize = 13;

  explicit LedModel(ColorResolver resolve = PlainRgb);
  LedModel(const LedModel&) = delete;
  LedModel& operator=(const LedModel&) = delete;
  virtual ~LedModel() = default;

  bool On() const { return on_; }
  void SetOn(bool on);
  bool ResponseClick() const { return responseClick_; }
  void SetResponseClick(bool response);
  Color ColorOn() const { return colorOn_; }
  void SetColorOn(Color color);
  Color HighlightColor() const { return highlightColor_; }
  Color DarkColor() const { return darkColor_; }
  std::string Hint;

  std::function<void(LedModel& sender, int stepDirection)> OnScroll;
  std::function<void(LedModel& sender)> OnClick;

  void Click();
  // delta: the signed wheel delta of the message.
  void MouseWheel(int delta);

 protected:
  virtual void Repaint() {}

 private:
  ColorResolver resolve_;
  bool on_ = false;
  bool responseClick_ = false;
  Color colorOn_ = clBlack;
  Color highlightColor_ = clBlack;
  Color darkColor_ = clBlack;
};

}  // namespace sondral
