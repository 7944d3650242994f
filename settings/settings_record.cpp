/*
 * Builds, serialises and parses the settings record as a raw memory copy, so the file's bytes are
 * exactly the struct's bytes on a little-endian host; path fields are fixed arrays read as
 * NUL-terminated text.
 */
#include "settings/settings_record.h"

#include <bit>
#include <cstring>

#include "settings/default_program_paths.h"

namespace sondral {

static_assert(std::endian::native == std::endian::little, "the record is stored as a little-endian memory image");

SettingsRecord InitialSettingsRecord() {
  SettingsRecord record;
  // Zeroing the whole struct first means padding423 is also written as 0 in every saved image.
  std::memset(&record, 0, sizeof record);
  (void)SetPathField(record.spectraLabPath, spectraLabDefaultPath);
  (void)SetPathField(record.tableCurvePath, tableCurveDefaultPath);
  (void)SetPathField(record.peakFitPath, peakFitDefaultPath);
  return record;
}

RecordImage ToImage(const SettingsRecord& record) {
  RecordImage image;
  std::memcpy(image.data(), &record, image.size());
  return image;
}

std::optional<SettingsRecord> FromImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != settingsRecordSize) return std::nullopt;
  SettingsRecord record;
  std::memcpy(&record, bytes.data(), settingsRecordSize);
  // A damaged file may hold a path with no terminator; every later reader expects one.
  record.spectraLabPath.back() = '\0';
  record.tableCurvePath.back() = '\0';
  record.peakFitPath.back() = '\0';
  return record;
}

bool SetPathField(PathField& field, const char* text) {
  const std::size_t length = std::strlen(text);
  // The text needs one byte for its NUL: in a 128-byte field, 127 characters fit, while 128 return
  // false and leave the field unchanged.
  if (length >= field.size()) return false;
  // The NUL is copied along with the text; any bytes after it keep their previous contents.
  std::memcpy(field.data(), text, length + 1);
  return true;
}

const char* PathText(const PathField& field) { return field.data(); }

}  // namespace sondral
