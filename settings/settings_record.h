#pragma once
// The 424-byte settings record: the configuration file is its little-endian memory image, padding included.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sondral {

inline constexpr std::size_t pathFieldSize = 128;  // bytes, NUL included
using PathField = std::array<char, pathFieldSize>;

struct SettingsRecord {
  PathField spectraLabPath;
  PathField tableCurvePath;
  PathField peakFitPath;
  std::int32_t windowLeft;
  std::int32_t windowTop;
  std::uint8_t horizontal;
  // The sound card's choice. A record from before it holds 0 in all three (the converter); with the converter
  // chosen the device and the rate keep what they hold.
  std::uint8_t soundSource;     // 0 the converter, 1 the sound card
  std::uint8_t soundDevice;     // 0 the system's default, k the k-th recording device
  std::uint8_t soundRateIndex;  // into soundRates
  std::int32_t samplingFrequency;
  std::int32_t sampleSize;
  std::int32_t averaging;
  std::uint8_t visualChecked;
  std::uint8_t spectralChecked;
  std::uint8_t functionalChecked;
  std::uint8_t spectralFunctionalChecked;
  std::uint8_t bit16Checked;
  std::uint8_t bit8Checked;
  std::uint8_t port3BCChecked;
  std::uint8_t port378Checked;
  std::uint8_t port278Checked;
  std::uint8_t tableCurveChecked;
  std::uint8_t peakFitChecked;
  std::uint8_t fittingChecked;
  std::uint8_t testChecked;
  std::uint8_t memoryCheckChecked;
  std::uint8_t timeCorrectionChecked;
  std::uint8_t padding423;
};

inline constexpr std::size_t settingsRecordSize = 424;
static_assert(sizeof(SettingsRecord) == settingsRecordSize);
static_assert(offsetof(SettingsRecord, tableCurvePath) == 128);
static_assert(offsetof(SettingsRecord, peakFitPath) == 256);
static_assert(offsetof(SettingsRecord, windowLeft) == 384);
static_assert(offsetof(SettingsRecord, horizontal) == 392);
static_assert(offsetof(SettingsRecord, soundSource) == 393);
static_assert(offsetof(SettingsRecord, soundRateIndex) == 395);
static_assert(offsetof(SettingsRecord, samplingFrequency) == 396);
static_assert(offsetof(SettingsRecord, visualChecked) == 408);
static_assert(offsetof(SettingsRecord, port3BCChecked) == 414);
static_assert(offsetof(SettingsRecord, timeCorrectionChecked) == 422);

using RecordImage = std::array<std::uint8_t, settingsRecordSize>;

// The record before any file is loaded: the three default program paths, every other byte 0.
SettingsRecord InitialSettingsRecord();

// The file's bytes for a record, and a record from a file's bytes (only an image of exactly 424 bytes is one).
RecordImage ToImage(const SettingsRecord& record);
std::optional<SettingsRecord> FromImage(std::span<const std::uint8_t> bytes);

// Copies text into a path field; false (field untouched) when it does not fit with its NUL.
[[nodiscard]] bool SetPathField(PathField& field, const char* text);
const char* PathText(const PathField& field);

}  // namespace sondral
