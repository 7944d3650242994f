#pragma once
// Settings files for the end-to-end tests: the bar at a known place with the usual choices, which a test then
// changes where it matters.
#include <cstdint>
#include <vector>

#include "settings/settings_record.h"

namespace sondral::e2e {

// Horizontal at (483, 11); 23166 Hz, N = 65536, averaging 6; Visual; 16 bits at 378; TableCurve.
SettingsRecord BarRecord();

// The record as Sondral.cfg holds it.
std::vector<std::uint8_t> FileImage(const SettingsRecord& record);

}  // namespace sondral::e2e
