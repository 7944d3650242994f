/*
 * Pins the byte layout of the settings record. ToImage lays a SettingsRecord out as a RecordImage,
 * and FromImage parses bytes back into an optional record. Three path fields sit at offsets 0, 128
 * and 256, and the numeric and checkbox fields start at 384; each field is checked alone against
 * an otherwise zero record. A load followed by a save must keep bytes that no tested field covers.
 * Only an exact-size buffer parses, an unterminated path is cut rather than refused, and
 * SetPathField refuses a string it cannot terminate.
 */
#include "settings/settings_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sondral {
namespace {

// Assembles four bytes little-endian. The top byte is widened to 32 bits before the shift by 24,
// because a byte promoted to int and shifted that far would overflow for values of 128 and up. For
// example, bytes 04 03 02 01 give 0x01020304, the windowTop case.
std::uint32_t ReadU32(const RecordImage& image, std::size_t offset) {
  return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 | std::uint32_t{image[offset + 3]} << 24;
}

TEST(SettingsRecord, InitialImageHoldsTheDefaultPathsAndZeros) {
  const RecordImage image = ToImage(InitialSettingsRecord());
  EXPECT_STREQ(reinterpret_cast<const char*>(&image[0]), "c:\\Programs\\speclab\\bin\\softest.exe");
  EXPECT_STREQ(reinterpret_cast<const char*>(&image[128]), "C:\\PROGRAMS\\TC2Dv5Trial\\tc2ddemo.exe");
  EXPECT_STREQ(reinterpret_cast<const char*>(&image[256]),
               "C:\\Program Files\\SPSS Science Demos\\PeakFit v4 Demo\\pf.exe");
  // Everything after the three paths starts as zero, every numeric field and flag included.
  for (std::size_t offset = 384; offset < settingsRecordSize; ++offset) EXPECT_EQ(image[offset], 0) << offset;
}

// Each field written alone lands at its offset in the file image, little-endian.
struct FieldCase {
  const char* name;
  void (*set)(SettingsRecord&);
  std::size_t offset;
  std::uint32_t value;
  std::size_t size;
};

const FieldCase fieldCases[] = {
    {"windowLeft", [](SettingsRecord& r) { r.windowLeft = -1234; }, 384, static_cast<std::uint32_t>(-1234), 4},
    {"windowTop", [](SettingsRecord& r) { r.windowTop = 0x01020304; }, 388, 0x01020304, 4},
    {"horizontal", [](SettingsRecord& r) { r.horizontal = 1; }, 392, 1, 1},
    {"samplingFrequency", [](SettingsRecord& r) { r.samplingFrequency = 23166; }, 396, 23166, 4},
    {"sampleSize", [](SettingsRecord& r) { r.sampleSize = 65536; }, 400, 65536, 4},
    {"averaging", [](SettingsRecord& r) { r.averaging = 6; }, 404, 6, 4},
    {"visualChecked", [](SettingsRecord& r) { r.visualChecked = 1; }, 408, 1, 1},
    {"spectralChecked", [](SettingsRecord& r) { r.spectralChecked = 1; }, 409, 1, 1},
    {"functionalChecked", [](SettingsRecord& r) { r.functionalChecked = 1; }, 410, 1, 1},
    {"spectralFunctionalChecked", [](SettingsRecord& r) { r.spectralFunctionalChecked = 1; }, 411, 1, 1},
    {"bit16Checked", [](SettingsRecord& r) { r.bit16Checked = 1; }, 412, 1, 1},
    {"bit8Checked", [](SettingsRecord& r) { r.bit8Checked = 1; }, 413, 1, 1},
    {"port3BCChecked", [](SettingsRecord& r) { r.port3BCChecked = 1; }, 414, 1, 1},
    {"port378Checked", [](SettingsRecord& r) { r.port378Checked = 1; }, 415, 1, 1},
    {"port278Checked", [](SettingsRecord& r) { r.port278Checked = 1; }, 416, 1, 1},
    {"tableCurveChecked", [](SettingsRecord& r) { r.tableCurveChecked = 1; }, 417, 1, 1},
    {"peakFitChecked", [](SettingsRecord& r) { r.peakFitChecked = 1; }, 418, 1, 1},
    {"fittingChecked", [](SettingsRecord& r) { r.fittingChecked = 1; }, 419, 1, 1},
    {"testChecked", [](SettingsRecord& r) { r.testChecked = 1; }, 420, 1, 1},
    {"memoryCheckChecked", [](SettingsRecord& r) { r.memoryCheckChecked = 1; }, 421, 1, 1},
    {"timeCorrectionChecked", [](SettingsRecord& r) { r.timeCorrectionChecked = 1; }, 422, 1, 1},
};

TEST(SettingsRecord, EachFieldLandsAtItsOffset) {
  for (const FieldCase& field : fieldCases) {
    SCOPED_TRACE(field.name);
    SettingsRecord record;
    // A declared record is not zeroed on its own, and the loop below expects every byte outside
    // the field to be zero, so the whole object is cleared first.
    std::memset(&record, 0, sizeof record);
    field.set(record);
    const RecordImage image = ToImage(record);
    // Four-byte fields are read back as one little-endian word, so windowLeft's -1234 compares as
    // its two's-complement bit pattern. One-byte fields compare their single byte.
    EXPECT_EQ(field.size == 4 ? ReadU32(image, field.offset) : image[field.offset], field.value);
    for (std::size_t offset = 0; offset < settingsRecordSize; ++offset) {
      if (offset < field.offset || offset >= field.offset + field.size) {
        ASSERT_EQ(image[offset], 0) << offset;
      }
    }
  }
}

TEST(SettingsRecord, PaddingBytesSurviveALoadAndSave) {
  RecordImage image = ToImage(InitialSettingsRecord());
  // Bytes 393..395 and 423 belong to no entry of fieldCases, and they must come back unchanged
  // through FromImage and ToImage.
  image[393] = 0xAB;
  image[394] = 0xCD;
  image[395] = 0xEF;
  image[423] = 0x5A;
  const std::optional<SettingsRecord> record = FromImage(image);
  ASSERT_TRUE(record);
  EXPECT_EQ(ToImage(*record), image);
}

TEST(SettingsRecord, OnlyAWholeRecordIsOne) {
  const std::vector<std::uint8_t> bytes(settingsRecordSize + 1, 0);
  // One byte short and one byte over are both refused. Only exactly settingsRecordSize bytes
  // parse, even when every byte is zero.
  EXPECT_FALSE(FromImage(std::span(bytes).first(settingsRecordSize - 1)));
  EXPECT_FALSE(FromImage(bytes));
  EXPECT_TRUE(FromImage(std::span(bytes).first(settingsRecordSize)));
}

TEST(SettingsRecord, APathWithoutTerminatorIsCutAtItsLastByte) {
  RecordImage image{};
  // All three path fields are filled with 'x', so none of them has a terminator.
  std::memset(image.data(), 'x', 384);
  const std::optional<SettingsRecord> record = FromImage(image);
  ASSERT_TRUE(record);
  for (const PathField* field : {&record->spectraLabPath, &record->tableCurvePath, &record->peakFitPath}) {
    // The parsed path keeps pathFieldSize - 1 characters, which leaves room for the terminator in
    // the field's last byte.
    EXPECT_EQ(std::strlen(PathText(*field)), pathFieldSize - 1);
  }
}

TEST(SettingsRecord, APathThatDoesNotFitLeavesTheFieldAlone) {
  SettingsRecord record = InitialSettingsRecord();
  const std::string longest(pathFieldSize - 1, 'a');
  // pathFieldSize - 1 characters plus the terminator fill the field exactly. One character more
  // cannot fit, so SetPathField returns false and the old path stays.
  const std::string tooLong(pathFieldSize, 'b');
  EXPECT_FALSE(SetPathField(record.spectraLabPath, tooLong.c_str()));
  EXPECT_STREQ(PathText(record.spectraLabPath), "c:\\Programs\\speclab\\bin\\softest.exe");
  EXPECT_TRUE(SetPathField(record.spectraLabPath, longest.c_str()));
  EXPECT_EQ(PathText(record.spectraLabPath), longest);
}

}  // namespace
}  // namespace sondral
