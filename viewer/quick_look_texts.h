#pragma once
// The Quick Look window's texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "viewer/wav_reader.h"

namespace sondral {

inline constexpr char quickLookCaptionStart[] = "Quick Look - ";

// "Quick Look - " and the file's name without its folder.
[[nodiscard]] std::string QuickLookCaption(const std::string& path);
// "Rate 23166 Hz   Length 65536 (2.829 s)   16 bits"
[[nodiscard]] std::string SampleText(const WavSample& sample);
// Under the pointer on the waveform: "Time 0.012345 s   Value -1234"
[[nodiscard]] std::string TimeValueText(double seconds, std::int32_t value);
// Under the pointer on the spectrum: "Frequency 1234.56 Hz   Level -23.45 dB"
[[nodiscard]] std::string FrequencyLevelText(double hz, double levelDb);
// While the spectrum is computed: "Computing the spectrum... 40 %"
[[nodiscard]] std::string ProgressText(std::size_t done, std::size_t total);

}  // namespace sondral
