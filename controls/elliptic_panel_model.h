#pragma once
// The elliptic panel's properties without its window: writers that clamp, store and then repaint or reshape,
// and the lazily rebuilt gradient table. The Win32 panel derives from it and applies the shape and the picture.
#include <functional>

#include "controls/elliptic_geometry.h"

namespace sondral {

class EllipticPanelModel {
 public:
  static constexpr int initialSize = 100;

  explicit EllipticPanelModel(ColorResolver resolve = PlainRgb);
  EllipticPanelModel(const EllipticPanelModel&) = delete;
  EllipticPanelModel& operator=(const EllipticPanelModel&) = delete;
  virtual ~EllipticPanelModel() = default;

  bool Autosize() const { return autosize_; }
  void SetAutosize(bool autosize);
  Color BevelColor() const { return bevelColor_; }
  void SetBevelColor(Color color);
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color color);
  int EBarWidth() const { return widths_.barWidth; }
  void SetEBarWidth(int width);
  int EBevelWidth() const { return widths_.bevelWidth; }
  void SetEBevelWidth(int width);
  int EBorderWidth() const { return widths_.borderWidth; }
  void SetEBorderWidth(int width);
  int GradSteps() const { return gradSteps_; }
  void SetGradSteps(int steps);
  BevelCut EBevelInner() const { return widths_.bevelInner; }
  void SetEBevelInner(BevelCut kind);
  BevelCut EBevelOuter() const { return widths_.bevelOuter; }
  void SetEBevelOuter(BevelCut kind);
  int BrightMin() const { return brightMin_; }
  void SetBrightMin(int value);
  int BrightMax() const { return brightMax_; }
  void SetBrightMax(int value);
  Color PanelColor() const { return color_; }
  void SetPanelColor(Color color);

  const EllipticWidths& Widths() const { return widths_; }
  int PictureOffset() const { return sondral::PictureOffset(widths_); }
  // Builds the table from a colour (system colours resolved first); the panel always builds it descending.
  void Gradient(Color color, bool descending);
  // The table, rebuilt first when a colour, brightness or step change made it stale.
  const GradientTable& CurrentGradient();
  bool GradientDirty() const { return gradientDirty_; }

 protected:
  virtual void Repaint() {}
  // The ring widths, bevel kinds or autosize changed: the window's shape must follow.
  virtual void ApplyShape() {}

 private:
  void MarkGradientDirty();

  ColorResolver resolve_;
  bool autosize_ = false;
  Color bevelColor_ = Rgb(128, 0, 0);
  Color borderColor_ = Rgb(0, 128, 128);
  EllipticWidths widths_{3, 3, 3, BevelCut::Lowered, BevelCut::Raised};
  int gradSteps_ = 50;
  int brightMin_ = 20;
  int brightMax_ = 240;
  Color color_ = clBtnFace;
  GradientTable gradient_{};
  bool gradientDirty_ = true;
};

}  // namespace sondral
