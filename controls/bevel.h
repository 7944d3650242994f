#pragma once
// Bevel kinds of the panels and the shadow directions of the text controls.
namespace sondral {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

enum class TShadowPosition { spLeftTop, spLeftBottom, spRightBottom, spRightTop };

struct Offset {
  int dx;
  int dy;
};

// Where the shadow copy of a text goes, `size` pixels along the chosen diagonal.
constexpr Offset ShadowOffset(TShadowPosition position, int size) {
  switch (position) {
    case TShadowPosition::spLeftTop:
      return {-size, -size};
    case TShadowPosition::spLeftBottom:
      return {-size, size};
    case TShadowPosition::spRightBottom:
      return {size, size};
    case TShadowPosition::spRightTop:
      return {size, -size};
  }
  return {0, 0};
}

}  // namespace sondral
