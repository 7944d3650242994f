/*
 * Builds the settings record the end-to-end tests start from, and turns any record into the bytes
 * a settings file holds, so a test can write it into the folder before the program starts.
 */
#include "tests/e2e/bar_record.h"

namespace sondral::e2e {

SettingsRecord BarRecord() {
  SettingsRecord record = InitialSettingsRecord();
  record.windowLeft = 483;
  record.windowTop = 11;
  record.horizontal = 1;
  record.samplingFrequency = 23166;
  record.sampleSize = 65536;
  record.averaging = 6;
  record.visualChecked = 1;
  record.bit16Checked = 1;
  record.port378Checked = 1;
  record.tableCurveChecked = 1;
  return record;
}

std::vector<std::uint8_t> FileImage(const SettingsRecord& record) {
  const RecordImage image = ToImage(record);
  return {image.begin(), image.end()};
}

}  // namespace sondral::e2e
