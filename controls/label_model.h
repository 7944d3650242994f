#pragma once
// The shadow-text label without its window: properties, the press that swaps text and shadow colours, and the
// arithmetic of its automatic size and vertical layout. The window measures text; this decides the bounds.
#include <functional>
#include <string>

#include "controls/bevel.h"
#include "controls/color.h"
#include "controls/geometry.h"
#include "platform/mouse_button.h"

namespace sondral {

enum class TextAlignment { LeftJustify, RightJustify, Center };
enum class TextLayout { Top, Center, Bottom };

// Text-drawing flags of the platform call, by value.
inline constexpr unsigned dtCenter = 0x1;
inline constexpr unsigned dtRight = 0x2;
inline constexpr unsigned dtVCenter = 0x4;
inline constexpr unsigned dtWordBreak = 0x10;
inline constexpr unsigned dtExpandTabs = 0x40;
inline constexpr unsigned dtCalcRect = 0x400;
inline constexpr unsigned dtNoPrefix = 0x800;

struct TextExtent {
  int width;
  int height;
};

// The union of the text's rectangle at r's top-left and its shadow copy.
Rect ShadowedTextRect(Rect r, TextExtent text, ShadowDirection position, int shadowSize);
// How far the text moves down in a label of `height` whose measured text ends at `measuredBottom`.
int LayoutShift(TextLayout layout, int height, int measuredBottom);
unsigned AlignmentFlag(TextAlignment alignment);

class LabelModel {
 public:
  explicit LabelModel(ColorResolver resolve = PlainRgb);
  LabelModel(const LabelModel&) = delete;
  LabelModel& operator=(const LabelModel&) = delete;
  virtual ~LabelModel() = default;

  Color ShadowColor() const { return shadowColor_; }
  void SetShadowColor(Color color);
  ShadowDirection ShadowPosition() const { return shadowPosition_; }
  void SetShadowPosition(ShadowDirection position);
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int size);
  bool ResponsePress() const { return responsePress_; }
  void SetResponsePress(bool response);

  // Inherited label properties.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout layout);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool ShowAccelChar() const { return showAccelChar_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  Color FontColor() const { return fontColor_; }
  void SetFontColor(Color color);
  Color LabelColor() const { return color_; }
  void SetLabelColor(Color color);
  Rect LabelBounds() const { return bounds_; }  // left, top, width, height as right and bottom
  void SetLabelBounds(int left, int top, int width, int height);

  std::function<void(LabelModel& sender, MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(LabelModel& sender, MouseButton button, int x, int y)> OnMouseUp;

  // A left press and its release swap the colours when ResponsePress is on.
  void MouseDown(MouseButton button, int x, int y);
  void MouseUp(MouseButton button, int x, int y);

  // Fits the bounds to the measured text and its shadow, when AutoSize is on.
  void AdjustBounds();
  // Flags of a paint: word break when wrapping, tab expansion, the alignment.
  unsigned PaintFlags() const;
  // Colours of the text and its shadow as drawn: a disabled label shows the embossed system pair.
  Color TextColor() const;
  Color ShadowDrawColor() const;

 protected:
  virtual void Repaint() {}
  // The caption's extent for these flags (no shadow), as the platform's text call measures it.
  virtual TextExtent MeasureCaption(unsigned flags, int maxWidth) const {
    (void)flags;
    (void)maxWidth;
    return {0, 0};
  }

 private:
  void SwapColours();

  ColorResolver resolve_;
  Color shadowColor_ = clBtnHighlight;
  ShadowDirection shadowPosition_ = ShadowDirection::LeftTop;
  int shadowSize_ = 1;
  bool responsePress_ = false;
  std::string caption_;
  TextAlignment alignment_ = TextAlignment::LeftJustify;
  bool autoSize_ = true;
  TextLayout layout_ = TextLayout::Top;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool enabled_ = true;
  Color fontColor_ = clWindowText;
  Color color_ = clBtnFace;
  Rect bounds_{0, 0, 65, 13};
};

}  // namespace sondral
