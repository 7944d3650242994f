/*
 * Computes the label's rectangles, flags and drawn colours, and keeps its properties. Setters
 * store a value and call Repaint. The setters that change the text's size (caption, shadow size,
 * word wrap, auto size) call AdjustBounds first; it gets the caption's extent from the derived
 * window through MeasureCaption and writes the new bounds through SetLabelBounds.
 */
#include "controls/label_model.h"

#include <algorithm>
#include <utility>

#include "controls/property.h"

namespace sondral {

// The union of the text box and its shifted copy. With r at (2, 0), a 40 by 13 text and an offset
// of (1, 1), plain is {2, 0, 42, 13}, shadow is {3, 1, 43, 14} and the result is {2, 0, 43, 14}. A
// negative offset grows the box to the left or top instead.
Rect ShadowedTextRect(Rect r, TextExtent text, ShadowDirection position, int shadowSize) {
  const Offset o = ShadowOffset(position, shadowSize);
  const Rect plain{r.left, r.top, r.left + text.width, r.top + text.height};
  const Rect shadow{plain.left + o.dx, plain.top + o.dy, plain.right + o.dx, plain.bottom + o.dy};
  return {std::min(plain.left, shadow.left), std::min(plain.top, shadow.top), std::max(plain.right, shadow.right),
          std::max(plain.bottom, shadow.bottom)};
}

// Integer halving rounds the centre shift toward zero, so height 20 with text ending at 13 moves
// it down 3. Text taller than the label gives a negative shift, and values outside the enum fall
// through to 0.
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

LabelModel::LabelModel(ColorResolver resolve) : resolve_(std::move(resolve)) {}

void LabelModel::SetShadowColor(Color color) {
  if (Assign(shadowColor_, color)) Repaint();
}

void LabelModel::SetShadowPosition(ShadowDirection position) {
  if (Assign(shadowPosition_, position)) Repaint();
}

void LabelModel::SetShadowSize(int size) {
  // Compared by hand rather than with Assign, because a change must also refit the bounds before
  // the repaint.
  if (size == shadowSize_) return;
  shadowSize_ = size;
  AdjustBounds();
  Repaint();
}

void LabelModel::SetResponsePress(bool response) {
  if (Assign(responsePress_, response)) Repaint();
}

void LabelModel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  AdjustBounds();
  Repaint();
}

void LabelModel::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  Repaint();
}

void LabelModel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void LabelModel::SetLayout(TextLayout layout) {
  layout_ = layout;
  Repaint();
}

void LabelModel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Repaint();
}

void LabelModel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustBounds();
  Repaint();
}

void LabelModel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Repaint();
}

void LabelModel::SetFontColor(Color color) {
  fontColor_ = color;
  Repaint();
}

void LabelModel::SetLabelColor(Color color) {
  color_ = color;
  Repaint();
}

void LabelModel::SetLabelBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  Repaint();
}

// The font colour is written directly and the shadow colour through its setter, whose one repaint
// covers both. When the two colours are equal nothing changes and no repaint happens. A press
// swaps them and its release swaps them back.
void LabelModel::SwapColours() {
  const Color saved = fontColor_;
  fontColor_ = shadowColor_;
  SetShadowColor(saved);
}

void LabelModel::MouseDown(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && responsePress_) SwapColours();
  if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void LabelModel::MouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && responsePress_) SwapColours();
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

// bounds_ keeps the width in right and the height in bottom. The text is measured within the width
// less 2 pixels on each side, placed at x 2, joined with its shadow and given 2 more pixels at the
// right. With width 65 and the union above, the new width is 45 and the height 14, and a
// right-justified label moves its left by 65 - 45 = 20.
void LabelModel::AdjustBounds() {
  if (!autoSize_) return;
  const int width = bounds_.right;
  Rect r{2, 0, width - 2, bounds_.bottom};
  const TextExtent text = MeasureCaption(dtExpandTabs | dtCalcRect, r.right - r.left);
  r = ShadowedTextRect(r, text, shadowPosition_, shadowSize_);
  r.right += 2;
  int x = bounds_.left;
  if (alignment_ == TextAlignment::RightJustify) x += width - r.right;  // the right edge stays in place
  SetLabelBounds(x, bounds_.top, r.right, r.bottom);
}

unsigned LabelModel::PaintFlags() const {
  return (wordWrap_ ? dtWordBreak : 0) | dtExpandTabs | AlignmentFlag(alignment_);
}

// Both colours pass through the resolver, so a system colour comes back as the colour to draw; a
// disabled label ignores its own colours.
Color LabelModel::TextColor() const { return resolve_(enabled_ ? fontColor_ : clBtnHighlight); }

Color LabelModel::ShadowDrawColor() const { return resolve_(enabled_ ? shadowColor_ : clBtnShadow); }

}  // namespace sondral
