/*
 * Puts DigitalPanelModel in a child window. Create sizes the model and makes the window. OnPaint
 * paints through the off-screen buffer and hands the measured cell widths back to the model.
 * HandleMessage turns button, timer, wheel and size messages into model calls. TimerChanged maps
 * the model's timer switch onto a window timer, and PointerClientX gives the pointer's client x
 * only while it is over the enabled panel.
 */
#include "controls/win/quorin_digital_panel.h"

#include "wingui/gdi.h"

namespace sondral::win {
namespace {

constexpr UINT_PTR repeatTimerId = 1;
constexpr BYTE greekCharset = 161;

// Sign-extends the packed coordinate so positions outside the window, seen while captured, stay
// negative.
int SignedLow(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int SignedHigh(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

}  // namespace

QuorinDigitalPanel::QuorinDigitalPanel() : FFont(MakePointFont("Courier New", 12, greekCharset)) {}

bool QuorinDigitalPanel::Create(const CreateArgs& args) {
  const RECT& b = args.bounds;
  // A width or height of zero or less keeps the model's current value.
  SetSize(b.right > b.left ? b.right - b.left : Width(), b.bottom > b.top ? b.bottom - b.top : Height());
  return CreateControl(className, args.parent, RectAt(b.left, b.top, Width(), Height()), WS_CLIPCHILDREN);
}

void QuorinDigitalPanel::SetFontColor(COLORREF color) {
  FFontColor = color;
  Invalidate();
}

void QuorinDigitalPanel::SetFont(GdiObject font) {
  FFont = std::move(font);
  Invalidate();
}

void QuorinDigitalPanel::TimerChanged() {
  // With no window there is no timer to set or kill, so a change made before Create is not applied
  // here.
  if (!Handle()) return;
  if (TimerEnabled()) {
    ::SetTimer(Handle(), repeatTimerId, static_cast<UINT>(TimerInterval()), nullptr);
  } else {
    ::KillTimer(Handle(), repeatTimerId);
  }
}

std::optional<int> QuorinDigitalPanel::PointerClientX() const {
  POINT p{};
  if (!Handle() || !::GetCursorPos(&p)) return std::nullopt;
  // A pointer over another window, or over a disabled panel, gives no position.
  if (::WindowFromPoint(p) != Handle() || !::IsWindowEnabled(Handle())) return std::nullopt;
  ::ScreenToClient(Handle(), &p);
  return p.x;
}

void QuorinDigitalPanel::OnPaint(HDC dc) {
  const RECT client = ClientRect();
  if (!FBuffer.Resize(client.right, client.bottom)) return;
  const CellWidths cells = PaintDigitalPanel(FBuffer.Dc(), client.right, client.bottom, *this,
                                             {static_cast<HFONT>(FFont.Get()), FFontColor});
  // Cell widths measured with the current font go back to the model, so a font change reaches the
  // model's cells at the next paint.
  SetCellWidths(cells.digit, cells.letter);
  FBuffer.CopyTo(dc);
}

void QuorinDigitalPanel::Press(TMouseButton button, LPARAM lParam) {
  ::SetCapture(Handle());  // the release comes here even outside the panel
  MouseDown(button, SignedLow(lParam), SignedHigh(lParam));
}

void QuorinDigitalPanel::Release(TMouseButton button, LPARAM lParam) {
  if (::GetCapture() == Handle()) ::ReleaseCapture();
  MouseUp(button, SignedLow(lParam), SignedHigh(lParam));
}

LRESULT QuorinDigitalPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second press is still a press
      Press(TMouseButton::mbLeft, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Press(TMouseButton::mbRight, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Press(TMouseButton::mbMiddle, lParam);
      return 0;
    case WM_LBUTTONUP:
      Release(TMouseButton::mbLeft, lParam);
      return 0;
    case WM_RBUTTONUP:
      Release(TMouseButton::mbRight, lParam);
      return 0;
    case WM_MBUTTONUP:
      Release(TMouseButton::mbMiddle, lParam);
      return 0;
    case WM_TIMER:
      // Timers with other ids are swallowed as well.
      if (wParam == repeatTimerId) TimerExpired();
      return 0;
    case WM_MOUSEWHEEL:
      // The signed wheel delta from the high word of wParam, for example 120 for one notch away
      // from the user and -120 toward.
      MouseWheel(static_cast<short>(HIWORD(wParam)));
      return 0;  // never passed on
    case WM_SIZE:
      // Keeps the model's size equal to the window's client size.
      SetSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
