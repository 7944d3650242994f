#pragma once
// Which of Quick Look's two plots lies under a point of its window, in window-free terms so it is tested as a table.
namespace sondral {

enum class PlotKind { None, Waveform, Spectrum };

// A plot's rectangle in client pixels: left and top inside, right and bottom just outside (as Windows has it).
struct PlotBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct PlotBoxes {
  PlotBox waveform;
  PlotBox spectrum;
};

// A plot answers only once it has something to show: the waveform once the sample is read, the spectrum once it is
// computed; elsewhere, or before then, None.
[[nodiscard]] PlotKind PlotAt(const PlotBoxes& boxes, int x, int y, bool hasSample, bool hasSpectrum);

}  // namespace sondral
