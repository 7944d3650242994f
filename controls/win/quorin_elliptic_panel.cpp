/*
 * Shapes and paints the elliptic panel. PaintEllipticPanel lays down a picture, tiled or at an
 * offset, or a plain fill. It then adds the bar ring, inner gradient bevel, border ring and outer
 * bevel in that order, each only when its width is above 0 and, for the bevels, when the cut is
 * not none. SetElliptic sizes the window from the model, cuts it to the inscribed ellipse and
 * repaints the parent behind it. It runs after creation, after each WM_SIZE and when the model
 * asks through ApplyShape. The panel owns a private copy of its picture.
 */
#include "controls/win/quorin_elliptic_panel.h"

#include "wingui/gdi.h"

namespace sondral::win {
namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null or unreadable bitmap gives 0 x 0, which PaintEllipticPanel treats as no picture.
  if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

void DrawPicture(HDC dc, HBITMAP picture, int width, int height, bool autosize, int offset) {
  const SIZE size = BitmapSize(picture);
  MemoryDc source(::CreateCompatibleDC(dc));
  SelectionGuard keep(source.Get(), picture);
  // Autosize draws one copy at the picture offset; otherwise copies tile from the origin, so a
  // 32-wide picture on a 70-wide panel lands at x 0, 32 and 64.
  if (autosize) {
    ::BitBlt(dc, offset, offset, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
    return;
  }
  for (int y = 0; y < height; y += size.cy) {
    for (int x = 0; x < width; x += size.cx) ::BitBlt(dc, x, y, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
  }
}

void DrawRing(HDC dc, int width, int height, Ring ring, COLORREF color) {
  GdiObject pen = MakePen(ring.penWidth, color);
  SelectionGuard keepPen(dc, pen.Get());
  // The hollow brush leaves the inside unfilled, so Ellipse strokes only the ring.
  SelectionGuard keepBrush(dc, ::GetStockObject(NULL_BRUSH));
  ::Ellipse(dc, ring.inset, ring.inset, width - ring.inset, height - ring.inset);
}

void Ellips3D(HDC dc, int width, int height, EllipticPanelModel& state, bool raised, int bevelWidth, int offset) {
  const GradientTable& gradient = state.CurrentGradient();
  // Each segment is an arc in its own gradient colour, chosen by index, with a pen made for that
  // segment alone.
  for (const BevelSegment& s : BevelSegments(width, height, state.GradSteps(), raised, bevelWidth, offset)) {
    GdiObject pen = MakePen(bevelWidth, gradient[static_cast<std::size_t>(s.colorIndex)]);
    SelectionGuard keepPen(dc, pen.Get());
    const ArcSpec& a = s.arc;
    ::Arc(dc, a.box.left, a.box.top, a.box.right, a.box.bottom, a.start.x, a.start.y, a.end.x, a.end.y);
  }
}

}  // namespace

void PaintEllipticPanel(HDC dc, int width, int height, const EllipticPaint& paint) {
  EllipticPanelModel& state = paint.state;
  const EllipticWidths& w = state.Widths();
  const SIZE picture = BitmapSize(paint.picture);
  if (picture.cx != 0 && picture.cy != 0) {
    DrawPicture(dc, paint.picture, width, height, paint.autosize, state.PictureOffset());
  } else {
    FillSolid(dc, {0, 0, width, height}, ResolveColor(state.PanelColor()));
  }
  const COLORREF border = ResolveColor(state.BorderColor());
  // Later layers draw over earlier ones where they overlap, so the outer bevel lies on top.
  if (w.barWidth > 0) DrawRing(dc, width, height, BarRing(w), border);
  if (w.bevelInner != TBevelCut::bvNone && w.bevelWidth > 0) {
    Ellips3D(dc, width, height, state, w.bevelInner == TBevelCut::bvRaised, w.bevelWidth, InnerBevelOffset(w));
  }
  if (w.borderWidth > 0) DrawRing(dc, width, height, BorderRing(w), border);
  if (w.bevelOuter != TBevelCut::bvNone && w.bevelWidth > 0) {
    Ellips3D(dc, width, height, state, w.bevelOuter == TBevelCut::bvRaised, w.bevelWidth, 0);
  }
}

QuorinEllipticPanel::QuorinEllipticPanel()
    : EllipticPanelModel([](Color c) { return static_cast<Color>(ResolveColor(c)); }) {}

bool QuorinEllipticPanel::Create(const CreateArgs& args) {
  const RECT& b = args.bounds;
  // A width or height of zero or less falls back to initialSize.
  const int width = b.right > b.left ? b.right - b.left : initialSize;
  const int height = b.bottom > b.top ? b.bottom - b.top : initialSize;
  if (!CreateControl(className, args.parent, RectAt(b.left, b.top, width, height), WS_CLIPCHILDREN)) return false;
  // The shape is applied only once the window exists, as SetElliptic needs its handle.
  SetElliptic();
  return true;
}

void QuorinEllipticPanel::SetPicture(HBITMAP picture) {
  // A null picture clears the copy, and FPictureSize then becomes 0 x 0.
  FPicture.Reset(picture ? ::CopyImage(picture, IMAGE_BITMAP, 0, 0, 0) : nullptr);
  FPictureSize = BitmapSize(static_cast<HBITMAP>(FPicture.Get()));
  Invalidate();
}

void QuorinEllipticPanel::ApplyShape() { SetElliptic(); }

void QuorinEllipticPanel::SetElliptic() {
  // Without a window there is nothing to cut; the window's creation applies the shape.
  if (!Handle() || FShaping) return;
  // SetWindowPos below can send WM_SIZE, which calls SetElliptic again; the flag makes that nested
  // call return at once.
  FShaping = true;
  RECT bounds{};
  ::GetWindowRect(Handle(), &bounds);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Handle()), reinterpret_cast<POINT*>(&bounds), 2);
  // The size comes from EllipticSize, fed the model's widths, the autosize flag, whether a picture
  // is set, its size and the current bounds; the region and the window both take it.
  const Size size = EllipticSize(Widths(), Autosize(), FPicture.Get() != nullptr, {FPictureSize.cx, FPictureSize.cy},
                                 {bounds.right - bounds.left, bounds.bottom - bounds.top});
  HRGN region = ::CreateEllipticRgn(0, 0, size.width, size.height);
  if (region && ::SetWindowRgn(Handle(), region, TRUE)) {
    FRegion = region;  // the system owns it now and frees it with the next one
  } else if (region) {
    ::DeleteObject(region);  // refused: still ours
  }
  ::SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(::GetParent(Handle()), nullptr, TRUE);
  FShaping = false;
}

void QuorinEllipticPanel::OnPaint(HDC dc) {
  const RECT client = ClientRect();
  if (!FBuffer.Resize(client.right, client.bottom)) return;
  PaintEllipticPanel(FBuffer.Dc(), client.right, client.bottom,
                     {*this, static_cast<HBITMAP>(FPicture.Get()), Autosize()});
  FBuffer.CopyTo(dc);
}

LRESULT QuorinEllipticPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEWHEEL:
      // Every child hears the wheel, not only the one under the pointer.
      for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, WM_MOUSEWHEEL, wParam, lParam);
      }
      return 0;
    case WM_SIZE: {
      // The base handling runs first, then the window is cut to its new size.
      const LRESULT result = PaintedControl::HandleMessage(message, wParam, lParam);
      SetElliptic();
      return result;
    }
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
