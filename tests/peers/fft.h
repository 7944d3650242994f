#pragma once
// A plain radix-2 FFT for the spectrum peer: magnitudes of the first n samples, zero-padded to a power of two.
#include <cstddef>
#include <vector>

namespace sondral::peers {

// Bins 0 .. size/2 of the padded transform; `paddedSize` receives that size.
std::vector<double> MagnitudeSpectrum(const std::vector<double>& samples, std::size_t n, std::size_t& paddedSize);

}  // namespace sondral::peers
