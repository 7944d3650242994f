#pragma once
// Plain rectangles and points of the controls' drawing, in client pixels.
namespace sondral {

struct Point {
  int x;
  int y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left;
  int top;
  int right;
  int bottom;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An arc of the ellipse inscribed in `box`, counter-clockwise from the ray through `start` to the ray through
// `end`, both rays from the centre.
struct ArcSpec {
  Rect box;
  Point start;
  Point end;
};

}  // namespace sondral
