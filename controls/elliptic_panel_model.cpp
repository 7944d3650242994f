/*
 * Stores the elliptic panel's properties and calls a hook after a change. Widths and bevel kinds
 * reshape the panel, and plain colours repaint it. Gradient inputs mark the table stale and
 * repaint, so the next CurrentGradient call rebuilds the table.
 */
#include "controls/elliptic_panel_model.h"

#include <utility>

#include "controls/property.h"
#include "controls/rgbtohls.h"

namespace sondral {
namespace {

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

EllipticPanelModel::EllipticPanelModel(ColorResolver resolve) : resolve_(std::move(resolve)) {
  // Builds the table at construction, which clears the dirty flag.
  Gradient(bevelColor_, true);
}

void EllipticPanelModel::SetAutosize(bool autosize) {
  if (Assign(autosize_, autosize)) ApplyShape();
}

void EllipticPanelModel::SetBevelColor(Color color) {
  if (Assign(bevelColor_, color)) MarkGradientDirty();
}

void EllipticPanelModel::SetBorderColor(Color color) {
  if (Assign(borderColor_, color)) Repaint();
}

void EllipticPanelModel::SetEBarWidth(int width) {
  // The argument is compared before the clamp, so a negative width while the stored one is already
  // 0 stores 0 again and still reshapes.
  if (width == widths_.barWidth) return;
  widths_.barWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetEBevelWidth(int width) {
  if (width == widths_.bevelWidth) return;
  widths_.bevelWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetEBorderWidth(int width) {
  if (width == widths_.borderWidth) return;
  widths_.borderWidth = width < 0 ? 0 : width;
  ApplyShape();
}

void EllipticPanelModel::SetGradSteps(int steps) {
  if (steps == gradSteps_) return;
  // Clamped to 10 through 240, the table's capacity.
  gradSteps_ = Clamp(steps, 10, maxGradSteps);
  MarkGradientDirty();
}

void EllipticPanelModel::SetEBevelInner(BevelCut kind) {
  if (kind == widths_.bevelInner) return;
  widths_.bevelInner = kind;
  ApplyShape();
}

void EllipticPanelModel::SetEBevelOuter(BevelCut kind) {
  if (kind == widths_.bevelOuter) return;
  widths_.bevelOuter = kind;
  ApplyShape();
}

void EllipticPanelModel::SetBrightMin(int value) {
  if (value == brightMin_) return;
  brightMin_ = Clamp(value, 0, HlsScale);
  MarkGradientDirty();
}

void EllipticPanelModel::SetBrightMax(int value) {
  if (value == brightMax_) return;
  brightMax_ = Clamp(value, 0, HlsScale);
  MarkGradientDirty();
}

void EllipticPanelModel::SetPanelColor(Color color) {
  if (Assign(color_, color)) Repaint();
}

void EllipticPanelModel::Gradient(Color color, bool descending) {
  // The colour passes through the resolver before its hue and saturation are taken.
  gradient_ = BuildGradient(resolve_(color), brightMin_, brightMax_, gradSteps_, descending);
  gradientDirty_ = false;
}

const GradientTable& EllipticPanelModel::CurrentGradient() {
  // Always rebuilt descending from the bevel colour, whatever direction an earlier Gradient call
  // used.
  if (gradientDirty_) Gradient(bevelColor_, true);
  return gradient_;
}

void EllipticPanelModel::MarkGradientDirty() {
  // The flag is set before the repaint, so a paint that reads CurrentGradient gets the rebuilt
  // table.
  gradientDirty_ = true;
  Repaint();
}

}  // namespace sondral
