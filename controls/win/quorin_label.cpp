/*
 * Paints the shadow-text label and puts LabelModel in a child window. PaintLabel fills the
 * background unless the label is transparent. For any layout but top, it first measures the
 * caption to shift it down, then draws shadow and text through DrawShadowText. Repaint pushes the
 * model's enabled state, caption and bounds to the window and paints at once. MeasureCaption
 * measures on the screen DC with the label's font, for the model's sizing. Clicks capture the
 * mouse and reach the model with the platform's button number.
 */
#include "controls/win/quorin_label.h"

#include "wingui/gdi.h"

namespace sondral::win {
namespace {

UINT QuorinDoDrawFlags(const LabelModel& state, UINT flags) {
  // Without accelerator display the no-prefix flag is added, so an ampersand is drawn as it is.
  return state.ShowAccelChar() ? flags : flags | dtNoPrefix;
}

int QuorinDoDrawText(HDC dc, const LabelModel& state, HFONT font, RECT& r, UINT flags) {
  // The font is selected only for this drawing; the guard puts the previous one back on return.
  SelectionGuard keepFont(dc, font);
  const COLORREF previous = ::SetTextColor(dc, ResolveColor(state.TextColor()));
  const int height = DrawShadowText(dc, state.Caption(), r, QuorinDoDrawFlags(state, flags), state.ShadowSize(),
                                    ResolveColor(state.ShadowDrawColor()), state.ShadowPosition());
  ::SetTextColor(dc, previous);
  return height;
}

// The platform's mouse-button numbering: left 0, right 1, middle 2.
int ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return 1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

int DrawShadowText(HDC dc, const std::string& text, RECT& r, UINT flags, int shadowSize, COLORREF shadowColor,
                   TShadowPosition position) {
  // The shadow rectangle is r moved by the offset ShadowOffset gives for this direction and size.
  const Offset o = ShadowOffset(position, shadowSize);
  RECT moved = r;
  ::OffsetRect(&moved, o.dx, o.dy);
  const COLORREF fontColor = ::SetTextColor(dc, shadowColor);
  const int height = ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &moved, flags);
  ::SetTextColor(dc, fontColor);
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  ::UnionRect(&r, &r, &moved);
  // A first height of 13 with shadowSize 2 gives 15; 0 stays 0.
  return height > 0 ? height + shadowSize : height;
}

void PaintLabel(HDC dc, int width, int height, const LabelPaint& paint) {
  const LabelModel& state = paint.state;
  const RECT client{0, 0, width, height};
  if (!state.Transparent()) FillSolid(dc, client, ResolveColor(state.LabelColor()));
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  RECT r = client;
  const UINT flags = state.PaintFlags();
  if (state.Layout() != TTextLayout::tlTop) {
    RECT measured = r;
    QuorinDoDrawText(dc, state, paint.font, measured, flags | dtCalcRect);
    ::OffsetRect(&r, 0, LayoutShift(state.Layout(), height, measured.bottom));
  }
  QuorinDoDrawText(dc, state, paint.font, r, flags);
  ::SetBkMode(dc, previousMode);
}

QuorinLabel::QuorinLabel()
    : LabelModel([](Color c) { return static_cast<Color>(ResolveColor(c)); }),
      FFont(MakePointFont("MS Sans Serif", 8, DEFAULT_CHARSET)) {}

bool QuorinLabel::Create(const CreateArgs& args) {
  const RECT& b = args.bounds;
  // The model's bounds are set before the window exists, so the window is created at the same
  // rectangle.
  SetLabelBounds(b.left, b.top, b.right - b.left, b.bottom - b.top);
  if (!CreateControl(className, args.parent, b)) return false;
  ::EnableWindow(Handle(), Enabled());
  // Runs once the window exists, so the caption can be measured and the bounds refitted.
  AdjustBounds();
  return true;
}

void QuorinLabel::SetFont(GdiObject font) {
  FFont = std::move(font);
  // A new font changes the caption's extent, so the bounds are recomputed before the repaint.
  AdjustBounds();
  Repaint();
}

void QuorinLabel::Repaint() {
  if (!Handle()) return;
  ::EnableWindow(Handle(), Enabled());            // a disabled label's clicks go to what lies under it
  ::SetWindowTextA(Handle(), Caption().c_str());  // readable from outside, as a static control's text is
  const Rect b = LabelBounds();
  ::MoveWindow(Handle(), b.left, b.top, b.right, b.bottom, FALSE);
  RepaintNow();
}

TextExtent QuorinLabel::MeasureCaption(unsigned flags, int maxWidth) const {
  // A null window gives the screen's device context.
  const WindowDc screen(nullptr);  // lent for the time of the measurement
  if (!screen) return {0, 0};
  const SelectionGuard keepFont(screen.Get(), FFont.Get());
  // The width limit comes from maxWidth and the height starts at 0; the result is the rectangle
  // DrawTextA leaves in r.
  RECT r{0, 0, maxWidth, 0};
  ::DrawTextA(screen.Get(), Caption().c_str(), static_cast<int>(Caption().size()), &r, QuorinDoDrawFlags(*this, flags));
  return {r.right - r.left, r.bottom - r.top};
}

void QuorinLabel::OnPaint(HDC dc) {
  const RECT client = ClientRect();
  if (!FBuffer.Resize(client.right, client.bottom)) return;
  // The buffer holds whatever it held before; a transparent label shows its parent's picture through it.
  if (Transparent()) PaintParentBackground(FBuffer.Dc());
  PaintLabel(FBuffer.Dc(), client.right, client.bottom, {*this, static_cast<HFONT>(FFont.Get())});
  FBuffer.CopyTo(dc);
}

LRESULT QuorinLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  // The range from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK covers the down, up and double-click
  // messages of all three buttons.
  const bool button = message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
  if (button && !Enabled()) return 0;  // a disabled label takes no clicks, also not posted ones
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      ::SetCapture(Handle());
      // Double clicks count as presses, so a quick second click still reaches MouseDown.
      MouseDown(ButtonOf(message), x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      MouseUp(ButtonOf(message), x, y);
      return 0;
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
