/*
 * Finds which of two plot boxes holds a point, testing the waveform first. The answer is None
 * wherever the plot under the point has nothing to show yet.
 */
#include "viewer/plot_hit.h"

namespace sondral {
namespace {

bool Inside(const PlotBox& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

}  // namespace

PlotKind PlotAt(const PlotBoxes& boxes, int x, int y, bool hasSample, bool hasSpectrum) {
  if (Inside(boxes.waveform, x, y)) return hasSample ? PlotKind::Waveform : PlotKind::None;
  if (Inside(boxes.spectrum, x, y)) return hasSpectrum ? PlotKind::Spectrum : PlotKind::None;
  return PlotKind::None;
}

}  // namespace sondral
