/*
 * Stores the panel's colour and bevel before the window is created, then OnPaint paints the fill
 * and the bevel rings.
 */
#include "wingui/panel.h"

namespace sondral::win {

bool Panel::Create(const CreateArgs& args) {
  color_ = args.color;
  outer_ = args.outer;
  bevelWidth_ = args.bevelWidth;
  return CreateOwnClass("SondralPanel", args.parent, args.bounds, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

void Panel::SetColor(COLORREF color) {
  if (color == color_) return;
  color_ = color;
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Panel::OnPaint(HDC dc) {
  RECT client;
  ::GetClientRect(Handle(), &client);
  ::SetBkColor(dc, color_);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  if (outer_ == Bevel::None) return;
  // Highlight and shadow: the inner raised edge's pair, and the outer sunken edge's.
  const UINT edge = outer_ == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
  // One edge ring per bevel pixel, each 1 pixel further in: a width of 2 draws the outer ring and
  // the ring inside it.
  for (int i = 0; i < bevelWidth_; ++i) {
    ::DrawEdge(dc, &client, edge, BF_RECT);
    ::InflateRect(&client, -1, -1);
  }
}

}  // namespace sondral::win
