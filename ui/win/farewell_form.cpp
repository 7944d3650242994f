/*
 * Shows a topmost, borderless splash centred on the screen, with a child picture of a banner
 * between two insects; the window is cut to an outline built at its first paint and ringed by a
 * purple band. EndFarewell ends it, called by the timer started in OnCreate or by a pointer
 * movement over the form or the picture, each checked against the cursor position stored at
 * creation.
 */
#include "ui/win/farewell_form.h"
#include "controls/color.h"

#include "platform/win/unique_handle.h"
#include "ui/farewell_outline.h"

namespace sondral {
namespace {

constexpr int clientWidth = 322;
constexpr int clientHeight = 183;

// Draws with the DC's current pen and brush: a body 18 by 12 around (x, y), a head to its left,
// and at offsets −6, 0 and +6 one stroke down-left and one up-right, six strokes in all.
void DrawInsect(HDC dc, int x, int y) {
  ::Ellipse(dc, x - 9, y - 6, x + 9, y + 6);   // body
  ::Ellipse(dc, x - 15, y - 5, x - 7, y + 3);  // head
  for (int leg = -6; leg <= 6; leg += 6) {
    ::MoveToEx(dc, x + leg, y, nullptr);
    ::LineTo(dc, x + leg - 4, y + 12);
    ::MoveToEx(dc, x + leg, y, nullptr);
    ::LineTo(dc, x + leg + 4, y - 12);
  }
}

}  // namespace

bool FarewellPicture::Create(const CreateArgs& args) {
  return CreateOwnClass("SondralFarewellPicture", args.parent, args.bounds, 0);
}

void FarewellPicture::OnPaint(HDC dc) {
  RECT client;
  ::GetClientRect(Handle(), &client);
  ::SetBkColor(dc, clSilver);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  // A banner held by two insects.
  RECT banner{30, 18, client.right - 30, client.bottom - 18};
  {
    // The inner scope puts back and deletes the pale brush once the banner is filled, before the
    // font is selected.
    win::GdiObject fill(::CreateSolidBrush(RGB(255, 255, 192)));
    win::SelectionGuard brush(dc, fill.Get());
    ::Rectangle(dc, banner.left, banner.top, banner.right, banner.bottom);
  }
  // A negative height asks for a character height of 30 rather than a cell height.
  win::GdiObject font(::CreateFontA(-30, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman"));
  {
    win::SelectionGuard selected(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, clPurple);
    ::DrawTextA(dc, "GAME OVER", -1, &banner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // This brush stays selected to the end of the function, so both insects are filled brown.
  win::GdiObject body(::CreateSolidBrush(RGB(96, 64, 32)));
  win::SelectionGuard brush(dc, body.Get());
  DrawInsect(dc, 18, client.bottom / 2);
  DrawInsect(dc, client.right - 12, client.bottom / 2);
}

// The timer gets 10000 and EndFarewell here but stays off until OnCreate enables it.
FarewellForm::FarewellForm(win::Application& application, MessageBoxes& messages)
    : application_(application), messages_(messages), endTimer_(10000, [this] { EndFarewell(); }) {}

bool FarewellForm::ShowModal() {
  return Form::ShowModal(application_, {.className = "TForm5",
                                        .caption = "GAMEOVER",
                                        .style = WS_POPUP,
                                        .exStyle = WS_EX_TOPMOST,
                                        .bounds = win::CenteredOnScreen(clientWidth, clientHeight),
                                        .background = clSilver,
                                        .owner = application_.Handle()});
}

// The cursor is read before anything can move it, so the move message a window gets when shown
// under a still pointer compares equal and is ignored.
bool FarewellForm::OnCreate() {
  ::GetCursorPos(&cursorAtStart_);
  if (!picture_.Create({.parent = Handle(), .bounds = win::RectAt(30, 50, 262, 83)})) return false;
  // Movements over the picture go to the picture, not the form, so they are forwarded to the same
  // check.
  picture_.onMouseMove = [this](POINT) { FormMouseMove(); };
  endTimer_.SetEnabled(true);
  return true;
}

void FarewellForm::BuildOutlineOnce() {
  // Once: later paints reuse the points, and a failure is not reported again at every paint.
  if (outlineTried_) return;
  outlineTried_ = true;
  RECT client;
  ::GetClientRect(Handle(), &client);
  outlinePoints_ =
      BuildFarewellOutline(client.right, client.bottom, messages_,
                           [](std::int32_t width, std::int32_t height) { return BuildLobedOutline(width, height); });
  if (outlinePoints_.empty()) return;  // told; the splash stays rectangular, without the band
  // CreatePolygonRgn closes a polygon by itself and Polyline does not, so the region takes all but
  // the last point while OnPaint's band takes every one.
  std::vector<POINT> polygon(outlinePoints_.size() - 1);
  for (std::size_t i = 0; i < polygon.size(); ++i) polygon[i] = {outlinePoints_[i].x, outlinePoints_[i].y};
  // The window is WS_POPUP with no border, so client coordinates are the window coordinates
  // SetWindowRgn expects.
  const HRGN region = ::CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING);
  // The system owns a region it accepted; only a refused one is ours to delete.
  if (region && !::SetWindowRgn(Handle(), region, TRUE)) ::DeleteObject(region);
}

void FarewellForm::OnPaint(HDC dc) {
  BuildOutlineOnce();
  if (outlinePoints_.empty()) return;
  std::vector<POINT> line(outlinePoints_.size());
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = {outlinePoints_[i].x, outlinePoints_[i].y};
  // The window region clips this 10-pixel band along the edge, so only its inner part shows.
  win::GdiObject pen(::CreatePen(PS_SOLID, 10, clPurple));
  win::SelectionGuard selected(dc, pen.Get());
  ::Polyline(dc, line.data(), static_cast<int>(line.size()));
}

void FarewellForm::EndFarewell() {
  // The timer and a mouse movement may both arrive before the window has gone: close once.
  if (closing_) return;
  closing_ = true;
  endTimer_.SetEnabled(false);
  Close();
}

void FarewellForm::FormMouseMove() {
  POINT cursor;
  ::GetCursorPos(&cursor);
  if (cursor.x != cursorAtStart_.x || cursor.y != cursorAtStart_.y) EndFarewell();
}

LRESULT FarewellForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    FormMouseMove();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace sondral
