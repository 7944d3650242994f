/*
 * Exercises LabelModel, the state of a caption label with a shadow, and the free helpers it draws
 * on. MeasuredLabel fixes text measurement at 40 x 12 and counts repaints, so the bounds
 * arithmetic can be checked with no device context. ShadowedTextRect, LayoutShift and PaintFlags
 * are called directly. The model tests drive setters, AdjustBounds and mouse events, then read
 * back bounds and colours.
 */
#include "controls/label_model.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

// A label whose text always measures 40 x 12.
class MeasuredLabel : public LabelModel {
 public:
  using LabelModel::LabelModel;
  int repaints = 0;

 protected:
  void Repaint() override { ++repaints; }
  // Ignores its arguments and always answers 40 x 12, so every AdjustBounds below works from the
  // same text size.
  TextExtent MeasureCaption(unsigned, int) const override { return {40, 12}; }
};

TEST(ShadowedTextRect, IsTheUnionOfTextAndShadow) {
  // These Rects read as left, top, right, bottom. A right-bottom shadow of 1 pushes right to 2 +
  // 40 + 1 = 43 and bottom to 12 + 1 = 13. A left-top shadow of 2 pulls left to 0 and top to -2. A
  // zero shadow leaves only the text box at the bounds' origin, even when that box overflows the 9
  // x 9 bounds.
  EXPECT_EQ(ShadowedTextRect({2, 0, 100, 50}, {40, 12}, ShadowDirection::RightBottom, 1), (Rect{2, 0, 43, 13}));
  EXPECT_EQ(ShadowedTextRect({2, 0, 100, 50}, {40, 12}, ShadowDirection::LeftTop, 2), (Rect{0, -2, 42, 12}));
  EXPECT_EQ(ShadowedTextRect({0, 0, 9, 9}, {40, 12}, ShadowDirection::RightTop, 0), (Rect{0, 0, 40, 12}));
}

TEST(LabelModel, StartsWithTheButtonHighlightShadowAtTheLeftTop) {
  LabelModel label;
  EXPECT_EQ(label.ShadowColor(), clBtnHighlight);
  EXPECT_EQ(label.ShadowPosition(), ShadowDirection::LeftTop);
  EXPECT_EQ(label.ShadowSize(), 1);
  EXPECT_FALSE(label.ResponsePress());
  EXPECT_EQ(label.FontColor(), clWindowText);
  EXPECT_TRUE(label.AutoSize());
  EXPECT_EQ(label.Alignment(), TextAlignment::LeftJustify);
}

TEST(LabelModel, AutoSizeIncludesTheShadow) {
  MeasuredLabel label;
  label.SetLabelBounds(10, 20, 100, 30);
  label.SetShadowPosition(ShadowDirection::RightBottom);
  label.AdjustBounds();
  // LabelBounds reads as left, top, width, height. The default left-top shadow adds 4 columns and
  // no rows to the text. Moving the shadow to right-bottom adds one more to each: 40 + 4 + 1 = 45
  // and 12 + 1 = 13.
  EXPECT_EQ(label.LabelBounds(), (Rect{10, 20, 45, 13}));  // text width + 5, text height + 1
  label.SetShadowPosition(ShadowDirection::LeftTop);
  label.AdjustBounds();
  EXPECT_EQ(label.LabelBounds(), (Rect{10, 20, 44, 12}));  // text width + 4, text height
}

TEST(LabelModel, ARightJustifiedLabelKeepsItsRightEdge) {
  MeasuredLabel label;
  label.SetAlignment(TextAlignment::RightJustify);
  label.SetLabelBounds(100, 0, 20, 12);
  label.AdjustBounds();
  // The right edge starts at 100 + 20 = 120. After sizing, the width is 40 + 4 = 44 and the left
  // moves to 76, so left plus width still gives 120.
  EXPECT_EQ(label.LabelBounds().left + label.LabelBounds().right, 120);
  EXPECT_EQ(label.LabelBounds().right, 44);
}

TEST(LabelModel, ShadowSizeWriteResizes) {
  MeasuredLabel label;
  label.SetShadowPosition(ShadowDirection::RightBottom);
  // AutoSize is on by default, so the size write resizes at once: a right-bottom shadow of 3 gives
  // 40 + 4 + 3 = 47 wide and 12 + 3 = 15 high.
  label.SetShadowSize(3);
  EXPECT_EQ(label.LabelBounds().right, 47);
  EXPECT_EQ(label.LabelBounds().bottom, 15);
  label.SetAutoSize(false);
  // With AutoSize off, the width stays 47 even though the shadow grows.
  label.SetShadowSize(5);
  EXPECT_EQ(label.LabelBounds().right, 47);
}

TEST(LabelModel, ALeftClickWithResponsePressSwapsAndSwapsBack) {
  MeasuredLabel label;
  label.SetFontColor(Rgb(0, 0, 128));
  label.SetShadowColor(Rgb(255, 255, 255));
  label.SetResponsePress(true);
  // A left press swaps the font and shadow colours, the release swaps them back, and a right press
  // leaves them alone.
  label.MouseDown(MouseButton::Left, 1, 1);
  EXPECT_EQ(label.FontColor(), Rgb(255, 255, 255));
  EXPECT_EQ(label.ShadowColor(), Rgb(0, 0, 128));
  label.MouseUp(MouseButton::Left, 1, 1);
  EXPECT_EQ(label.FontColor(), Rgb(0, 0, 128));
  EXPECT_EQ(label.ShadowColor(), Rgb(255, 255, 255));
  label.MouseDown(MouseButton::Right, 1, 1);  // never
  EXPECT_EQ(label.FontColor(), Rgb(0, 0, 128));
}

TEST(LabelModel, ADisabledLabelShowsTheEmbossedSystemPair) {
  // The converter maps clBtnHighlight and clBtnShadow to marker colours, so the assertions show
  // which system colours a disabled label draws with. The red shadow set below is not used while
  // disabled.
  LabelModel label([](Color c) { return c == clBtnHighlight ? Rgb(1, 1, 1) : c == clBtnShadow ? Rgb(2, 2, 2) : c; });
  label.SetShadowColor(Rgb(255, 0, 0));
  label.SetEnabled(false);
  EXPECT_EQ(label.TextColor(), Rgb(1, 1, 1));
  EXPECT_EQ(label.ShadowDrawColor(), Rgb(2, 2, 2));
}

TEST(LabelLayout, ShiftsByTheMeasuredBottom) {
  EXPECT_EQ(LayoutShift(TextLayout::Top, 40, 13), 0);
  // Center gives (40 - 13) / 2 = 13 and Bottom gives 40 - 13 = 27. When the text is taller than
  // the box, (10 - 13) / 2 truncates to -1.
  EXPECT_EQ(LayoutShift(TextLayout::Center, 40, 13), 13);
  EXPECT_EQ(LayoutShift(TextLayout::Bottom, 40, 13), 27);
  EXPECT_EQ(LayoutShift(TextLayout::Center, 10, 13), -1);  // toward zero
}

TEST(LabelFlags, CombineWrapTabsAndAlignment) {
  LabelModel label;
  // Left justification adds no alignment flag, so by default only dtExpandTabs is set.
  EXPECT_EQ(label.PaintFlags(), dtExpandTabs);
  label.SetWordWrap(true);
  label.SetAlignment(TextAlignment::Center);
  EXPECT_EQ(label.PaintFlags(), dtWordBreak | dtExpandTabs | dtCenter);
  // A new alignment replaces dtCenter with dtRight; the flags do not accumulate.
  label.SetAlignment(TextAlignment::RightJustify);
  EXPECT_EQ(label.PaintFlags(), dtWordBreak | dtExpandTabs | dtRight);
}

}  // namespace
}  // namespace sondral
