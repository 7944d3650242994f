#pragma once
// The Quick Look window's texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "samplefiles/wav_reader.h"
#include "viewer/wave_source.h"

namespace sondral {

inline constexpr char quickLookCaptionStart[] = "Quick Look - ";

// The file's name without its folder (either slash ends a folder).
[[nodiscard]] std::string FileNameOf(const std::string& path);
// "Quick Look - " and the file's name without its folder.
[[nodiscard]] std::string QuickLookCaption(const std::string& path);
// "Rate 23166 Hz   Length 65536 (2.829 s)   16 bits", "32-bit float" for floating point; then, for more than one
// channel, the one shown ("   Channel 1 of 2"), and for a cut recording "   cut short: M of N samples".
[[nodiscard]] std::string SampleText(const WavSample& sample, std::size_t channel = 0);
// What the file holds besides its samples, for a line of its own: "12 samples are not numbers (shown as 0)" for
// the channel shown, "5 damaged bytes after the samples were left out", both apart by three blanks; empty when
// there is neither.
[[nodiscard]] std::string SampleNotes(const WavSample& sample, std::size_t channel = 0);
// "Channel 2 of 4": the channel shown, counted from 1.
[[nodiscard]] std::string ChannelText(std::size_t channel, std::size_t channels);
// Under the pointer on the waveform: "Time 0.012345 s   Value -1234"
[[nodiscard]] std::string TimeValueText(double seconds, std::int32_t value);
// The same for sample `index` of a waveform, whose value is `value`: floating-point values to six decimals
// ("Value -0.500000"), in exponent form below 0.1 and from 1e15 on ("Value 1.234568e-09").
[[nodiscard]] std::string SampleValueText(const WaveFormat& format, std::size_t index, double value);
// While the file is read: "Reading the file... 40 %"
[[nodiscard]] std::string ReadingText(std::uint64_t done, std::uint64_t total);
// Under the pointer on the spectrum: "Frequency 1234.56 Hz   Level -23.45 dB"
[[nodiscard]] std::string FrequencyLevelText(double hz, double levelDb);
// While the spectrum is computed: "Computing the spectrum... 40 %"
[[nodiscard]] std::string ProgressText(std::size_t done, std::size_t total);

}  // namespace sondral
