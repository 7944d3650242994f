#pragma once
// The power spectrum of a segment whose length has a large prime factor. Eigen's FFT takes time in proportion to
// length × (sum of its prime factors): one segment of 65521 samples (a prime) took 15 s. Bluestein's identity
// turns a transform of any length N into a circular convolution of length M (a power of two, at least 2N - 1),
// done with three transforms of Eigen's for powers of two: a few milliseconds at any length.
#include <complex>
#include <cstddef>
#include <span>
#include <unsupported/Eigen/FFT>
#include <vector>

namespace sondral {

// True when the direct transform of `length` points would be slow: a prime factor above 64.
[[nodiscard]] bool NeedsChirpTransform(std::size_t length);

class ChirpTransform {
 public:
  explicit ChirpTransform(std::size_t length);

  // Adds |X(k)|² of `input` (length values) to sums[k] for every k < sums.size() (at most length).
  // Exact to double precision: the chirp's angles are reduced in integers before any rounding.
  void AddPower(std::span<const double> input, std::vector<double>& sums);

 private:
  std::size_t length_;
  std::size_t size_;                                  // M
  std::vector<std::complex<double>> chirp_;           // exp(-iπ n² / N), n < N
  std::vector<std::complex<double>> kernelSpectrum_;  // the transform of the conjugate chirp, wrapped around
  std::vector<std::complex<double>> work_;
  std::vector<std::complex<double>> spectrum_;
  Eigen::FFT<double> fft_;
};

}  // namespace sondral
