/*
 * Computes the magnitudes of a zero-padded radix-2 transform in place: the samples go into a
 * complex buffer, are reordered by bit reversal, then combined by butterflies over doubling block
 * lengths.
 */
#include "tests/peers/fft.h"

#include <cmath>
#include <complex>
#include <utility>

namespace sondral::peers {

std::vector<double> MagnitudeSpectrum(const std::vector<double>& samples, std::size_t n, std::size_t& paddedSize) {
  // Smallest power of two not below n: 1000 gives 1024, and n of 0 or 1 gives 1.
  std::size_t size = 1;
  while (size < n) size <<= 1;
  paddedSize = size;
  std::vector<std::complex<double>> data(size);
  for (std::size_t i = 0; i < n && i < samples.size(); ++i) data[i] = samples[i];
  // j follows the bit-reversed value of i, so for size 8 position 1 swaps with 4 and 3 with 6; i <
  // j swaps each pair once.
  for (std::size_t i = 1, j = 0; i < size; ++i) {
    std::size_t bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  const double pi = std::acos(-1.0);
  for (std::size_t length = 2; length <= size; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * pi / static_cast<double>(length));
    for (std::size_t start = 0; start < size; start += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
  std::vector<double> magnitudes(size / 2 + 1);
  for (std::size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::abs(data[k]);
  return magnitudes;
}

}  // namespace sondral::peers
