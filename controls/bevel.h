#pragma once
// Bevel kinds of the panels and the shadow directions of the text controls.
namespace sondral {

enum class BevelCut { None, Lowered, Raised, Space };

enum class ShadowDirection { LeftTop, LeftBottom, RightBottom, RightTop };

struct Offset {
  int dx;
  int dy;
};

// Where the shadow copy of a text goes, `size` pixels along the chosen diagonal.
constexpr Offset ShadowOffset(ShadowDirection direction, int size) {
  switch (direction) {
    case ShadowDirection::LeftTop:
      return {-size, -size};
    case ShadowDirection::LeftBottom:
      return {-size, size};
    case ShadowDirection::RightBottom:
      return {size, size};
    case ShadowDirection::RightTop:
      return {size, -size};
  }
  return {0, 0};
}

}  // namespace sondral
