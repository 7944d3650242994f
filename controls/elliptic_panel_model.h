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

  bool Autosize() const { return FAutosize; }
  void SetAutosize(bool autosize);
  Color BevelColor() const { return FBevelColor; }
  void SetBevelColor(Color color);
  Color BorderColor() const { return FBorderColor; }
  void SetBorderColor(Color color);
  int EBarWidth() const { return FWidths.barWidth; }
  void SetEBarWidth(int width);
  int EBevelWidth() const { return FWidths.bevelWidth; }
  void SetEBevelWidth(int width);
  int EBorderWidth() const { return FWidths.borderWidth; }
  void SetEBorderWidth(int width);
  int GradSteps() const { return FGradSteps; }
  void SetGradSteps(int steps);
  BevelCut EBevelInner() const { return FWidths.bevelInner; }
  void SetEBevelInner(BevelCut kind);
  BevelCut EBevelOuter() const { return FWidths.bevelOuter; }
  void SetEBevelOuter(BevelCut kind);
  int BrightMin() const { return FBrightMin; }
  void SetBrightMin(int value);
  int BrightMax() const { return FBrightMax; }
  void SetBrightMax(int value);
  Color PanelColor() const { return FColor; }
  void SetPanelColor(Color color);

  const EllipticWidths& Widths() const { return FWidths; }
  int PictureOffset() const { return sondral::PictureOffset(FWidths); }
  // Builds the table from a colour (system colours resolved first); the panel always builds it descending.
  void Gradient(Color color, bool descending);
  // The table, rebuilt first when a colour, brightness or step change made it stale.
  const GradientTable& CurrentGradient();
  bool GradientDirty() const { return FGradientDirty; }

 protected:
  virtual void Repaint() {}
  // The ring widths, bevel kinds or autosize changed: the window's shape must follow.
  virtual void ApplyShape() {}

 private:
  void MarkGradientDirty();

  ColorResolver FResolve;
  bool FAutosize = false;
  Color FBevelColor = Rgb(128, 0, 0);
  Color FBorderColor = Rgb(0, 128, 128);
  EllipticWidths FWidths{3, 3, 3, BevelCut::Lowered, BevelCut::Raised};
  int FGradSteps = 50;
  int FBrightMin = 20;
  int FBrightMax = 240;
  Color FColor = clBtnFace;
  GradientTable FGradient{};
  bool FGradientDirty = true;
};

}  // namespace sondral
