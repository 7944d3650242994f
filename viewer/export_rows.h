#pragma once
// What Quick Look copies to the clipboard: tab-separated rows a spreadsheet pastes as two columns.
//
// Numbers are written with '.' as the decimal point whatever the locale, as std::to_chars's general form writes
// them (the same text in every build), with nine significant digits: enough that a value pasted back and scaled to
// its sample's unit rounds to the sample. Two kinds take more: a percent of a 32-bit integer sample takes eleven
// (nine would merge neighbouring codes), and a time takes what tells neighbouring samples apart deep in a long file
// (at 8000 Hz, sample 10^9 is at 125000000.125 ms).
#include <cstddef>
#include <optional>
#include <string>

#include "spectrum/welch_spectrum.h"
#include "viewer/wave_source.h"

namespace sondral {

inline constexpr std::size_t maxCopiedRows = 1048575;  // a spreadsheet's rows less the header line

// "Time (ms)\tPercent Full Scale (%)\r\n", then one row per sample of [first, first + count) (clamped to Frames()):
// the time in ms from the file's first sample ((first + i) × 1000 / rate), a tab, the percent of full scale
// (full_scale_percent.h); each row ends "\r\n", as the clipboard's text does. Read a block at a time
// (value_blocks.h). Nothing when there are more than maxCopiedRows (the caller says so), when the format has no
// rate, or when the read fails.
[[nodiscard]] std::optional<std::string> SampleRowsText(const WaveSource& source, std::size_t first, std::size_t count);

// "Frequency (Hz)\tLevel (dB)\r\n", then one row per bin of [firstBin, firstBin + count) clipped to the spectrum:
// k × binHz, a tab, the level. Nothing when there are more than maxCopiedRows.
[[nodiscard]] std::optional<std::string> SpectrumRowsText(const Spectrum& spectrum, std::size_t firstBin,
                                                          std::size_t count);

}  // namespace sondral
