/*
 * Traces the scalloped ellipse as n + 1 integer points, one per degree by default, scaled to half
 * the client size and centred on it.
 */
#include "ui/lobed_outline.h"

#include <cmath>
#include <numbers>

namespace sondral {

std::vector<OutlinePoint> BuildLobedOutline(std::int32_t clientWidth, std::int32_t clientHeight, int n) {
  constexpr double swing = 0.06;  // the lobes cut 6 % off the radius
  const std::int32_t hx = clientWidth / 2;
  const std::int32_t hy = clientHeight / 2;
  std::vector<OutlinePoint> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // i counts degrees, so with n = 360 the last point comes back to the first and closes the
    // figure.
    const double t = static_cast<double>(static_cast<long double>(i) * std::numbers::pi_v<long double> / 180);
    // |sin 10t| repeats every 18 degrees, which gives 20 lobes; k runs from 0.94 to 1. For a 200
    // by 100 client at i = 0, k is 0.94, so the point is (194, 50).
    const double k = std::fabs(std::sin(10 * t)) * swing + (1 - swing);
    points.push_back(
        {static_cast<std::int32_t>(k * std::cos(t) * hx + hx), static_cast<std::int32_t>(k * std::sin(t) * hy + hy)});
  }
  return points;
}

}  // namespace sondral
