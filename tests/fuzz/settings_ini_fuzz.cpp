// Sondral.ini as a person or another program may have left it, any bytes: every key reads within its range or
// keeps its default, what is written reads back as the settings written, a second write changes nothing, and every
// line that cannot be one of our keys is kept byte for byte, in order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace sondral {
namespace {

struct RawLine {
  std::string text;
  std::string ending;
};

// Split as the reader promises: CR LF, LF or a lone CR ends a line.
std::vector<RawLine> Lines(std::string_view text) {
  std::vector<RawLine> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::size_t next = end == text.size() ? end : end + 1;
    if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    lines.push_back({std::string(text.substr(0, end)), std::string(text.substr(end, next - end))});
    text.remove_prefix(next);
  }
  return lines;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A line the writer may rewrite or leave out: "name=..." with the name one of our keys, whatever its section.
bool MaybeOurs(const std::string& text) {
  const std::string_view trimmed = Trim(text);
  const std::size_t equals = trimmed.find('=');
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[' || equals == std::string_view::npos) {
    return false;
  }
  const std::string name = Lower(Trim(trimmed.substr(0, equals)));
  for (const char* key : {"device", "devicenumber", "sweep", "spectrumsize", "average", "mode", "slope", "level",
                          "pretrigger", "hysteresis", "startontrigger", "untilstopped"}) {
    if (name == key) return true;
  }
  return false;
}

bool InRange(const IniSettings& s) {
  const auto in = [](int value, const auto& list) { return std::find(list.begin(), list.end(), value) != list.end(); };
  const bool device = !s.soundDevice || (s.soundDevice->find_first_of("\r\n") == std::string::npos &&
                                         Trim(*s.soundDevice) == *s.soundDevice);
  const int tenthsLevel = static_cast<int>(s.triggerLevelPercent * 10 + (s.triggerLevelPercent < 0 ? -0.5 : 0.5));
  const int tenthsHysteresis = static_cast<int>(s.hysteresisPercent * 10 + 0.5);
  return device && s.soundDeviceNumber >= 1 && s.soundDeviceNumber <= maxSoundDeviceNumber &&
         in(s.liveSweepMs, liveSweepsMs) && s.liveSpectrumSize >= minSpectrumSize &&
         s.liveSpectrumSize <= maxSpectrumSize && (s.liveSpectrumSize & (s.liveSpectrumSize - 1)) == 0 &&
         in(s.preTriggerPercent, preTriggerPercents) && tenthsLevel >= -1000 && tenthsLevel <= 1000 &&
         tenthsLevel / 10.0 == s.triggerLevelPercent && tenthsHysteresis >= 0 && tenthsHysteresis <= 500 &&
         tenthsHysteresis / 10.0 == s.hysteresisPercent;
}

// Other settings within their ranges, as the program may set them before a save.
IniSettings Changed(IniSettings settings, fuzz::FuzzInput& input) {
  const std::string name = input.Text();
  const std::string_view kept = Trim(std::string_view(name).substr(0, name.find_first_of("\r\n")));
  settings.soundDevice = input.Bool() ? std::optional<std::string>(kept) : std::nullopt;
  settings.soundDeviceNumber = 1 + static_cast<int>(input.Below(maxSoundDeviceNumber));
  settings.liveSweepMs = liveSweepsMs[input.Below(liveSweepsMs.size())];
  settings.liveSpectrumSize = minSpectrumSize << input.Below(7);
  settings.triggerMode = TriggerMode(input.Below(3));
  settings.triggerLevelPercent = (static_cast<int>(input.U16() % 2001) - 1000) / 10.0;
  settings.hysteresisPercent = static_cast<int>(input.U16() % 501) / 10.0;
  settings.preTriggerPercent = preTriggerPercents[input.Below(preTriggerPercents.size())];
  settings.recordUntilStopped = input.Bool();
  return settings;
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  const bool change = input.Bool();
  const std::vector<std::uint8_t> textBytes = input.Bytes();
  const std::string text(textBytes.begin(), textBytes.end());
  const std::vector<std::uint8_t> rest = input.Rest();
  fuzz::FuzzInput more(rest.data(), rest.size());

  const IniSettings read = ReadIni(text);
  SONDRAL_FUZZ_CHECK(InRange(read));
  const IniSettings settings = change ? Changed(read, more) : read;
  SONDRAL_FUZZ_CHECK(InRange(settings));

  const std::string written = WriteIni(text, settings);
  SONDRAL_FUZZ_CHECK(ReadIni(written) == settings);
  SONDRAL_FUZZ_CHECK(WriteIni(written, settings) == written);

  // Every line that cannot be ours is there, in order, as it was; only a last line may gain a line end.
  const std::vector<RawLine> after = Lines(written);
  std::size_t at = 0;
  for (const RawLine& line : Lines(text)) {
    if (MaybeOurs(line.text)) continue;
    const auto same = [&line](const RawLine& kept) {
      return kept.text == line.text && (kept.ending == line.ending || (line.ending.empty() && kept.ending == "\r\n"));
    };
    while (at < after.size() && !same(after[at])) ++at;
    SONDRAL_FUZZ_CHECK(at < after.size());
    ++at;
  }
  return 0;
}
