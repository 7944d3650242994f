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

  Color ShadowColor() const { return FShadowColor; }
  void SetShadowColor(Color color);
  ShadowDirection ShadowPosition() const { return FShadowPosition; }
  void SetShadowPosition(ShadowDirection position);
  int ShadowSize() const { return FShadowSize; }
  void SetShadowSize(int size);
  bool ResponsePress() const { return FResponsePress; }
  void SetResponsePress(bool response);

  // Inherited label properties.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  TextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TextAlignment alignment);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  TextLayout Layout() const { return FLayout; }
  void SetLayout(TextLayout layout);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);
  bool ShowAccelChar() const { return FShowAccelChar; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  Color FontColor() const { return FFontColor; }
  void SetFontColor(Color color);
  Color LabelColor() const { return FColor; }
  void SetLabelColor(Color color);
  Rect LabelBounds() const { return FBounds; }  // left, top, width, height as right and bottom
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

  ColorResolver FResolve;
  Color FShadowColor = clBtnHighlight;
  ShadowDirection FShadowPosition = ShadowDirection::LeftTop;
  int FShadowSize = 1;
  bool FResponsePress = false;
  std::string FCaption;
  TextAlignment FAlignment = TextAlignment::LeftJustify;
  bool FAutoSize = true;
  TextLayout FLayout = TextLayout::Top;
  bool FTransparent = false;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  bool FEnabled = true;
  Color FFontColor = clWindowText;
  Color FColor = clBtnFace;
  Rect FBounds{0, 0, 65, 13};
};

}  // namespace sondral
