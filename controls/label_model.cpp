#include "controls/label_model.h"

#include <algorithm>
#include <utility>

#include "controls/property.h"

namespace sondral {

Rect ShadowedTextRect(Rect r, TextExtent text, ShadowDirection position, int shadowSize) {
  const Offset o = ShadowOffset(position, shadowSize);
  const Rect plain{r.left, r.top, r.left + text.width, r.top + text.height};
  const Rect shadow{plain.left + o.dx, plain.top + o.dy, plain.right + o.dx, plain.bottom + o.dy};
  return {std::min(plain.left, shadow.left), std::min(plain.top, shadow.top), std::max(plain.right, shadow.right),
          std::max(plain.bottom, shadow.bottom)};
}

int LayoutShift(TextLayout layout, int height, int measuredBottom) {
  switch (layout) {
    case TextLayout::Top:
      return 0;
    case TextLayout::Center:
      return (height - measuredBottom) / 2;
    case TextLayout::Bottom:
      return height - measuredBottom;
  }
  return 0;
}

unsigned AlignmentFlag(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::LeftJustify:
      return 0;
    case TextAlignment::RightJustify:
      return dtRight;
    case TextAlignment::Center:
      return dtCenter;
  }
  return 0;
}

LabelModel::LabelModel(ColorResolver resolve) : FResolve(std::move(resolve)) {}

void LabelModel::SetShadowColor(Color color) {
  if (Assign(FShadowColor, color)) Repaint();
}

void LabelModel::SetShadowPosition(ShadowDirection position) {
  if (Assign(FShadowPosition, position)) Repaint();
}

void LabelModel::SetShadowSize(int size) {
  if (size == FShadowSize) return;
  FShadowSize = size;
  AdjustBounds();
  Repaint();
}

void LabelModel::SetResponsePress(bool response) {
  if (Assign(FResponsePress, response)) Repaint();
}

void LabelModel::SetCaption(std::string caption) {
  FCaption = std::move(caption);
  AdjustBounds();
  Repaint();
}

void LabelModel::SetAlignment(TextAlignment alignment) {
  FAlignment = alignment;
  Repaint();
}

void LabelModel::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  AdjustBounds();
}

void LabelModel::SetLayout(TextLayout layout) {
  FLayout = layout;
  Repaint();
}

void LabelModel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  Repaint();
}

void LabelModel::SetWordWrap(bool wordWrap) {
  FWordWrap = wordWrap;
  AdjustBounds();
  Repaint();
}

void LabelModel::SetEnabled(bool enabled) {
  FEnabled = enabled;
  Repaint();
}

void LabelModel::SetFontColor(Color color) {
  FFontColor = color;
  Repaint();
}

void LabelModel::SetLabelColor(Color color) {
  FColor = color;
  Repaint();
}

void LabelModel::SetLabelBounds(int left, int top, int width, int height) {
  FBounds = {left, top, width, height};
  Repaint();
}

void LabelModel::SwapColours() {
  const Color saved = FFontColor;
  FFontColor = FShadowColor;
  SetShadowColor(saved);
}

void LabelModel::MouseDown(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && FResponsePress) SwapColours();
  if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void LabelModel::MouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && FResponsePress) SwapColours();
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void LabelModel::AdjustBounds() {
  if (!FAutoSize) return;
  const int width = FBounds.right;
  Rect r{2, 0, width - 2, FBounds.bottom};
  const TextExtent text = MeasureCaption(dtExpandTabs | dtCalcRect, r.right - r.left);
  r = ShadowedTextRect(r, text, FShadowPosition, FShadowSize);
  r.right += 2;
  int x = FBounds.left;
  if (FAlignment == TextAlignment::RightJustify) x += width - r.right;  // the right edge stays in place
  SetLabelBounds(x, FBounds.top, r.right, r.bottom);
}

unsigned LabelModel::PaintFlags() const {
  return (FWordWrap ? dtWordBreak : 0) | dtExpandTabs | AlignmentFlag(FAlignment);
}

Color LabelModel::TextColor() const { return FResolve(FEnabled ? FFontColor : clBtnHighlight); }

Color LabelModel::ShadowDrawColor() const { return FResolve(FEnabled ? FShadowColor : clBtnShadow); }

}  // namespace sondral
