#pragma once
// What Sondral.dat is made of: the description and one run's sample.
#include <cstdint>
#include <span>
#include <string_view>

namespace sondral {

// Description blocks: title, x caption, y caption, each ended by CR LF, then one blank (so the first data row
// starts with a blank). Also written by the clipboard hand-off to the fitting programs.
inline constexpr std::string_view TimeSeriesDescription =
    "Original Sample\r\nTime (milliseconds)\r\nPercent Full Scale ( % )\r\n ";
inline constexpr std::string_view SpectrumDescription = "Spectrum\r\nFrequency (Hz)\r\nRelative Amplitude ( dB )\r\n ";

// Percent of full scale: a signed 16-bit sample divided by the first, an 8-bit sample less 128 by the second.
inline constexpr double percentScale16 = 327.68;
inline constexpr double percentScale8 = 1.28;

enum class XyDescription { TimeSeries, Spectrum };

// One run's sample, as the run hands it over: everything the rows are made of, copied out of the process-wide
// values when the run started, so a setting changed while the run waits cannot change what is read.
struct XySample {
  std::span<const std::uint8_t> bufferBytes;  // the run's sample buffer from sample 0 on (N + 1 samples are read)
  std::int32_t sampleSize = 0;                // N: rows for samples 0 to N
  std::uint16_t bitsPerSample = 16;           // 16: signed little-endian words; otherwise bytes with 128 as zero
  std::uint32_t sampleRate = 0;               // Hz, the rate recorded with the sample
  XyDescription description = XyDescription::TimeSeries;
};

}  // namespace sondral
