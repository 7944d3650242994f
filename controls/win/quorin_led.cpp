/*
 * Paints an LED lamp into a memory bitmap, copies it to the window, and turns mouse input into
 * click and wheel events. PaintLed fills the background and asks ComputeLedGeometry for the disc,
 * pen widths and reflex arc. It then draws the disc and rim, and draws the reflex arc last.
 * OnPaint first shrinks the window to MaxLedSize, then paints through FBuffer. HandleMessage
 * captures the mouse on a press and calls Click only when the release also falls inside the client
 * area.
 */
#include "controls/win/quorin_led.h"

#include <algorithm>

#include "platform/win/unique_handle.h"
#include "wingui/gdi.h"

namespace sondral::win {

void PaintLed(HDC dc, int width, int height, const LedModel& state, COLORREF background) {
  FillSolid(dc, {0, 0, width, height}, background);
  const LedGeometry g = ComputeLedGeometry(width, height);
  // Lit, the disc takes the resolved on colour and the rim the dark shade; unlit, the disc is the
  // dark shade and the rim black.
  const COLORREF body = state.On() ? ResolveColor(state.ColorOn()) : state.DarkColor();
  const COLORREF rim = state.On() ? state.DarkColor() : RGB(0, 0, 0);
  const Rect& b = g.body;
  // Small lamps draw the body filled in its own colour, then the rim over it with a hollow brush
  // so the fill stays visible.
  if (g.small) {
    GdiObject pen = MakePen(g.penWidth, body);
    GdiObject brush = MakeBrush(body);
    // Guards are declared after the objects they select, so they are destroyed first, before those
    // objects are.
    SelectionGuard keepPen(dc, pen.Get());
    SelectionGuard keepBrush(dc, brush.Get());
    ::Pie(dc, b.left, b.top, b.right, b.bottom, g.width / 2, 0, g.width / 2, 0);
    GdiObject rimPen = MakePen(g.penWidth, rim);
    SelectionGuard keepRim(dc, rimPen.Get());
    // Without the null brush this second Ellipse would fill over the body with the body brush.
    SelectionGuard hollow(dc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(dc, b.left, b.top, b.right, b.bottom);
  } else {
    // Larger lamps need only one Ellipse: the rim colour as pen, the body colour as brush.
    GdiObject pen = MakePen(g.penWidth, rim);
    GdiObject brush = MakeBrush(body);
    SelectionGuard keepPen(dc, pen.Get());
    SelectionGuard keepBrush(dc, brush.Get());
    ::Ellipse(dc, b.left, b.top, b.right, b.bottom);
  }
  // The reflex is drawn after either branch, so it always lies on top of the disc and rim.
  GdiObject reflex = MakePen(g.reflexPenWidth, state.HighlightColor());
  SelectionGuard keepReflex(dc, reflex.Get());
  const ArcSpec& a = g.reflex;
  ::Arc(dc, a.box.left, a.box.top, a.box.right, a.box.bottom, a.start.x, a.start.y, a.end.x, a.end.y);
}

// LedModel receives a function that maps a Color through ResolveColor and back to a Color.
QuorinLED::QuorinLED() : LedModel([](Color c) { return static_cast<Color>(ResolveColor(c)); }) {}

bool QuorinLED::Create(const CreateArgs& args) {
  const RECT& b = args.bounds;
  // An empty or inverted extent uses initialSize; for example, bounds {10,10,10,10} give an
  // initialSize square at (10,10).
  const int width = b.right > b.left ? b.right - b.left : initialSize;
  const int height = b.bottom > b.top ? b.bottom - b.top : initialSize;
  return CreateControl(className, args.parent, RectAt(b.left, b.top, width, height));
}

void QuorinLED::OnPaint(HDC dc) {
  RECT client = ClientRect();
  // Painting reduces the lamp to MaxLedSize, its window too: a click beside the lamp is not on it.
  const int width = std::min<int>(client.right, MaxLedSize);
  const int height = std::min<int>(client.bottom, MaxLedSize);
  // The client rect is read again after resizing, so the buffer matches the window's actual new
  // size.
  if (width != client.right || height != client.bottom) {
    ::SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    client = ClientRect();
  }
  // If the buffer cannot take this size, nothing is painted this time.
  if (!FBuffer.Resize(client.right, client.bottom)) return;
  PaintLed(FBuffer.Dc(), client.right, client.bottom, *this, Background());
  FBuffer.CopyTo(dc);
}

LRESULT QuorinLED::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // A double click counts as a press too, so quick repeated clicks each toggle; capture makes
    // the release arrive here even off the window.
    case WM_LBUTTONDBLCLK:
      ::SetCapture(Handle());
      FPressed = true;
      return 0;
    case WM_LBUTTONUP: {
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      // Coordinates are read as signed shorts, so a release left of or above the window stays
      // negative and fails PtInRect.
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const RECT client = ClientRect();
      // A click is a press and a release over the lamp.
      if (FPressed && ::PtInRect(&client, p)) Click();
      FPressed = false;
      return 0;
    }
    case WM_MOUSEWHEEL:
      MouseWheel(static_cast<short>(HIWORD(wParam)));
      return 0;
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
