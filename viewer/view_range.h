#pragma once
// The part of a sequence (a sample's values, a spectrum's bins) that a plot shows, and how the mouse moves it:
// the wheel zooms about the pointer, a drag pans, Home shows all.
#include <cstddef>

namespace sondral {

class ViewRange {
 public:
  // `minimumCount`: the closest zoom (fewer items make no useful plot).
  explicit ViewRange(std::size_t total = 0, std::size_t minimumCount = 16);

  std::size_t First() const { return first_; }
  std::size_t Count() const { return count_; }
  std::size_t Total() const { return total_; }
  bool ShowsAll() const { return first_ == 0 && count_ == total_; }

  // `factor` < 1 zooms in, > 1 out; the position at `anchor` (0 … 1 across the plot) stays where it was as far as
  // the sequence's ends allow.
  void ZoomAbout(double anchor, double factor);
  // A drag of `pixels` (positive to the right) since it began at `startFirst`, on a plot `width` pixels wide: the
  // items follow the pointer.
  void PanFrom(std::size_t startFirst, long pixels, std::size_t width);
  void ShowAll();

  // The item position (fractional) at `fraction` (0 … 1) across the plot.
  double PositionAt(double fraction) const;

 private:
  void Place(double first);

  std::size_t total_;
  std::size_t minimumCount_;
  std::size_t first_ = 0;
  std::size_t count_;
};

}  // namespace sondral
