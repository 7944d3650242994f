#include "controls/elliptic_panel_model.h"

#include <utility>

#include "controls/property.h"
#include "controls/rgbtohls.h"

namespace sondral {
namespace {

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

EllipticPanelModel::EllipticPanelModel(ColorResolver resolve) : FResolve(std::move(resolve)) {
  Gradient(FBevelColor, true);
}

void EllipticPanelModel::SetAutosize(bool autosize) {
  if (Assign(FAutosize, autosize)) ApplyShape();
}

void EllipticPanelModel::SetBevelColor(Color color) {
  if (Assign(FBevelColor, color)) MarkGradientDirty();
}

void EllipticPanelModel::SetBorderColor(Color color) {
  if (Assign(FBorderColor, color)) Repaint();
}

void EllipticPanelModel::SetEBarWidth(int width) {
  if (width == FWidths.barWidth) return;
  FWidths.barWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetEBevelWidth(int width) {
  if (width == FWidths.bevelWidth) return;
  FWidths.bevelWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetEBorderWidth(int width) {
  if (width == FWidths.borderWidth) return;
  FWidths.borderWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetGradSteps(int steps) {
  if (steps == FGradSteps) return;
  FGradSteps = Clamp(steps, 10, maxGradSteps);
  MarkGradientDirty();
}

void EllipticPanelModel::SetEBevelInner(BevelCut kind) {
  if (kind == FWidths.bevelInner) return;
  FWidths.bevelInner = kind;
  ApplyShape();
}

void EllipticPanelModel::SetEBevelOuter(BevelCut kind) {
  if (kind == FWidths.bevelOuter) return;
  FWidths.bevelOuter = kind;
  ApplyShape();
}

void EllipticPanelModel::SetBrightMin(int value) {
  if (value == FBrightMin) return;
  FBrightMin = Clamp(value, 0, HlsScale);
  MarkGradientDirty();
}

void EllipticPanelModel::SetBrightMax(int value) {
  if (value == FBrightMax) return;
  FBrightMax = Clamp(value, 0, HlsScale);
  MarkGradientDirty();
}

void EllipticPanelModel::SetPanelColor(Color color) {
  if (Assign(FColor, color)) Repaint();
}

void EllipticPanelModel::Gradient(Color color, bool descending) {
  FGradient = BuildGradient(FResolve(color), FBrightMin, FBrightMax, FGradSteps, descending);
  FGradientDirty = false;
}

const GradientTable& EllipticPanelModel::CurrentGradient() {
  if (FGradientDirty) Gradient(FBevelColor, true);
  return FGradient;
}

void EllipticPanelModel::MarkGradientDirty() {
  FGradientDirty = true;
  Repaint();
}

}  // namespace sondral
