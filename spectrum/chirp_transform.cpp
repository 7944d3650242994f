/*
 * The constructor computes the chirp and the transformed kernel once per length, so each AddPower
 * call costs one forward and one inverse power-of-two transform plus element-wise products. work_
 * and spectrum_ are reused from call to call.
 */
#include "spectrum/chirp_transform.h"

#include <cmath>
#include <cstdint>

namespace sondral {
namespace {

constexpr double pi = 3.14159265358979323846;

std::size_t LargestPrimeFactor(std::size_t n) {
  std::size_t largest = 1;
  // Trial division: for 96000 = 2⁸·3·5³, n is divided down to 1 and the result is 5; for the prime
  // 65521, nothing divides it and 65521 itself is returned.
  for (std::size_t p = 2; p * p <= n; ++p) {
    while (n % p == 0) {
      largest = p;
      n /= p;
    }
  }
  // A remainder above 1 is a prime larger than every factor found.
  return n > 1 ? n : largest;
}

// exp(-iπ n² / N), with n² reduced modulo 2N first, so the angle stays below 2π however large n is.
std::complex<double> Chirp(std::size_t n, std::size_t length) {
  const std::uint64_t square = static_cast<std::uint64_t>(n) * n % (2 * static_cast<std::uint64_t>(length));
  const double angle = -pi * static_cast<double>(square) / static_cast<double>(length);
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

bool NeedsChirpTransform(std::size_t length) { return LargestPrimeFactor(length) > 64; }

ChirpTransform::ChirpTransform(std::size_t length) : length_(length), size_(1), chirp_(length), work_(), spectrum_() {
  while (size_ < 2 * length - 1) size_ *= 2;
  for (std::size_t n = 0; n < length; ++n) chirp_[n] = Chirp(n, length);
  std::vector<std::complex<double>> kernel(size_, 0.0);
  for (std::size_t n = 0; n < length; ++n) {
    kernel[n] = std::conj(chirp_[n]);
    // Placing the conjugate chirp at both n and M - n makes the circular convolution of length M
    // equal the linear one for every output k < N.
    if (n > 0) kernel[size_ - n] = std::conj(chirp_[n]);
  }
  fft_.fwd(kernelSpectrum_, kernel);
  work_.assign(size_, 0.0);
}

void ChirpTransform::AddPower(std::span<const double> input, std::vector<double>& sums) {
  for (std::size_t n = 0; n < length_; ++n) work_[n] = input[n] * chirp_[n];
  // The tail is zeroed again because work_ still holds the previous call's inverse transform.
  for (std::size_t n = length_; n < size_; ++n) work_[n] = 0.0;
  fft_.fwd(spectrum_, work_);
  // The pointwise product of the two spectra is the circular convolution of the weighted input
  // with the kernel.
  for (std::size_t k = 0; k < size_; ++k) spectrum_[k] *= kernelSpectrum_[k];
  fft_.inv(work_, spectrum_);
  // X(k) = chirp(k) × (the convolution at k), and |chirp(k)| = 1.
  for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += std::norm(work_[k]);
}

}  // namespace sondral
