#include "settings/ini_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <vector>

namespace sondral {
namespace {

enum class Key {
  Device,
  DeviceNumber,
  Sweep,
  SpectrumSize,
  Average,
  Mode,
  Slope,
  Level,
  PreTrigger,
  Hysteresis,
  StartOnTrigger,
  UntilStopped,
};

struct KeyName {
  int section;  // into sectionNames
  const char* name;
};

constexpr std::array<const char*, 4> sectionNames{"Sound", "Live", "Trigger", "Recording"};
// In Key's order, which is also the order they are written in.
constexpr std::array<KeyName, 12> keyNames{{{0, "Device"},
                                            {0, "DeviceNumber"},
                                            {1, "Sweep"},
                                            {1, "SpectrumSize"},
                                            {1, "Average"},
                                            {2, "Mode"},
                                            {2, "Slope"},
                                            {2, "Level"},
                                            {2, "PreTrigger"},
                                            {2, "Hysteresis"},
                                            {2, "StartOnTrigger"},
                                            {3, "UntilStopped"}}};
constexpr std::array<const char*, 3> modeNames{"Auto", "Normal", "Single"};
constexpr std::array<const char*, 2> slopeNames{"Rising", "Falling"};
constexpr int noIndex = -1;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

int SectionIndex(std::string_view name) {
  for (std::size_t i = 0; i < sectionNames.size(); ++i) {
    if (SameName(name, sectionNames[i])) return static_cast<int>(i);
  }
  return noIndex;
}

int KeyIndex(int section, std::string_view name) {
  for (std::size_t i = 0; i < keyNames.size(); ++i) {
    if (keyNames[i].section == section && SameName(name, keyNames[i].name)) return static_cast<int>(i);
  }
  return noIndex;
}

// One line of the text as it stands, with what it means.
struct Line {
  std::string_view text;    // without its ending
  std::string_view ending;  // "\r\n", "\n", or empty for a last line without one
  bool header = false;      // a "[Section]" line
  bool content = false;     // neither blank nor a comment
  int section = noIndex;    // a header's known section
  int key = noIndex;        // a known key of the known section it stands in
  std::string_view value;   // a key's value, trimmed
};

Line Classify(std::string_view text, std::string_view ending, int& section) {
  Line line;
  line.text = text;
  line.ending = ending;
  const std::string_view trimmed = TrimIniBlanks(text);
  if (trimmed.empty() || trimmed.front() == ';') return line;
  line.content = true;
  const std::size_t close = trimmed.find(']');
  if (trimmed.front() == '[' && close != std::string_view::npos) {
    line.header = true;
    section = SectionIndex(TrimIniBlanks(trimmed.substr(1, close - 1)));
    line.section = section;
    return line;
  }
  const std::size_t equals = trimmed.find('=');
  if (section == noIndex || equals == std::string_view::npos) return line;
  line.key = KeyIndex(section, TrimIniBlanks(trimmed.substr(0, equals)));
  line.value = TrimIniBlanks(trimmed.substr(equals + 1));
  return line;
}

std::vector<Line> Scan(std::string_view text) {
  std::vector<Line> lines;
  int section = noIndex;  // a key before any header, or under one we do not know, is none of ours
  while (!text.empty()) {
    // CR LF, LF or a lone CR ends a line, as in Windows' own reader.
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::size_t next = end == text.size() ? end : end + 1;
    if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    lines.push_back(Classify(text.substr(0, end), text.substr(end, next - end), section));
    text.remove_prefix(next);
  }
  return lines;
}

// Where each key is first given; the size of `lines` when it is not.
std::array<std::size_t, keyNames.size()> FirstLines(const std::vector<Line>& lines) {
  std::array<std::size_t, keyNames.size()> first;
  first.fill(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int key = lines[i].key;
    if (key != noIndex && first[static_cast<std::size_t>(key)] == lines.size())
      first[static_cast<std::size_t>(key)] = i;
  }
  return first;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// A whole number: an optional sign and at most nine digits.
std::optional<int> ReadInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!Digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// A decimal number in tenths, '.' its point: an optional sign, at most six digits, then a point and at least one
// digit if any. Rounded to tenths, halves away from zero.
std::optional<int> ReadTenths(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::optional<int> whole = ReadInteger(text.substr(0, point));
  if (!whole || text.substr(0, point).size() > 7) return std::nullopt;
  const bool negative = !text.empty() && text.front() == '-';
  int tenths = (negative ? -*whole : *whole) * 10;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty()) return std::nullopt;
    for (const char c : fraction) {
      if (!Digit(c)) return std::nullopt;
    }
    tenths += fraction[0] - '0';
    if (fraction.size() > 1 && fraction[1] >= '5') ++tenths;
  }
  return negative ? -tenths : tenths;
}

std::optional<bool> ReadFlag(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

template <std::size_t n>
std::optional<int> ReadName(std::string_view text, const std::array<const char*, n>& names) {
  for (std::size_t i = 0; i < n; ++i) {
    if (SameName(text, names[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

template <std::size_t n>
bool OneOf(int value, const std::array<int, n>& allowed) {
  for (const int a : allowed) {
    if (a == value) return true;
  }
  return false;
}

bool PowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// Sets the key from its value when that reads and is in range; otherwise the key keeps its default.
void ReadKey(Key key, std::string_view value, IniSettings& settings) {
  const std::optional<int> number = ReadInteger(value);
  const std::optional<int> tenths = ReadTenths(value);
  const std::optional<bool> flag = ReadFlag(value);
  switch (key) {
    case Key::Device:
      settings.soundDevice = std::string(value);
      return;
    case Key::DeviceNumber:
      if (number && *number >= 1 && *number <= maxSoundDeviceNumber) settings.soundDeviceNumber = *number;
      return;
    case Key::Sweep:
      if (number && OneOf(*number, liveSweepsMs)) settings.liveSweepMs = *number;
      return;
    case Key::SpectrumSize:
      if (number && PowerOfTwo(*number) && *number >= minSpectrumSize && *number <= maxSpectrumSize) {
        settings.liveSpectrumSize = *number;
      }
      return;
    case Key::Average:
      if (flag) settings.liveAverage = *flag;
      return;
    case Key::Mode:
      if (const std::optional<int> mode = ReadName(value, modeNames)) settings.triggerMode = TriggerMode(*mode);
      return;
    case Key::Slope:
      if (const std::optional<int> slope = ReadName(value, slopeNames)) settings.triggerSlope = TriggerSlope(*slope);
      return;
    case Key::Level:
      if (tenths && std::abs(*tenths) <= maxTriggerLevelPercent * 10) settings.triggerLevelPercent = *tenths / 10.0;
      return;
    case Key::PreTrigger:
      if (number && OneOf(*number, preTriggerPercents)) settings.preTriggerPercent = *number;
      return;
    case Key::Hysteresis:
      if (tenths && *tenths >= 0 && *tenths <= maxHysteresisPercent * 10) settings.hysteresisPercent = *tenths / 10.0;
      return;
    case Key::StartOnTrigger:
      if (flag) settings.startOnTrigger = *flag;
      return;
    case Key::UntilStopped:
      if (flag) settings.recordUntilStopped = *flag;
      return;
  }
}

std::string TenthsText(double value) {
  const long tenths = std::lround(value * 10);
  const long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + magnitude % 10);
  }
  return text;
}

// The key's value as written; nothing for a Device the settings leave to the record.
std::optional<std::string> ValueText(Key key, const IniSettings& settings) {
  switch (key) {
    case Key::Device: {
      if (!settings.soundDevice) return std::nullopt;
      // A line break would end the line: the name is cut there (no system name holds one).
      const std::string& name = *settings.soundDevice;
      return name.substr(0, name.find_first_of("\r\n"));
    }
    case Key::DeviceNumber:
      return std::to_string(settings.soundDeviceNumber);
    case Key::Sweep:
      return std::to_string(settings.liveSweepMs);
    case Key::SpectrumSize:
      return std::to_string(settings.liveSpectrumSize);
    case Key::Average:
      return settings.liveAverage ? "1" : "0";
    case Key::Mode:
      return modeNames[static_cast<std::size_t>(settings.triggerMode)];
    case Key::Slope:
      return slopeNames[static_cast<std::size_t>(settings.triggerSlope)];
    case Key::Level:
      return TenthsText(settings.triggerLevelPercent);
    case Key::PreTrigger:
      return std::to_string(settings.preTriggerPercent);
    case Key::Hysteresis:
      return TenthsText(settings.hysteresisPercent);
    case Key::StartOnTrigger:
      return settings.startOnTrigger ? "1" : "0";
    case Key::UntilStopped:
      return settings.recordUntilStopped ? "1" : "0";
  }
  return std::nullopt;
}

constexpr char newLine[] = "\r\n";

// "Key=Value" and its line ending for each key of the section that `previous` does not give.
std::string MissingKeys(int section, const std::array<std::size_t, keyNames.size()>& first, std::size_t lineCount,
                        const IniSettings& settings) {
  std::string block;
  for (std::size_t k = 0; k < keyNames.size(); ++k) {
    if (keyNames[k].section != section || first[k] != lineCount) continue;
    if (const std::optional<std::string> value = ValueText(Key(k), settings)) {
      block.append(keyNames[k].name).append("=").append(*value).append(newLine);
    }
  }
  return block;
}

// Puts a block of whole lines at `at`, after a last line that had no ending of its own.
void InsertLines(std::string& out, std::size_t at, const std::string& block) {
  if (block.empty()) return;
  if (at == out.size() && !out.empty() && out.back() != '\n' && out.back() != '\r') {
    out += newLine;
    at = out.size();
  }
  out.insert(at, block);
}

}  // namespace

std::string_view TrimIniBlanks(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

IniSettings ReadIni(std::string_view text) {
  const std::vector<Line> lines = Scan(text);
  const auto first = FirstLines(lines);
  IniSettings settings;
  for (std::size_t k = 0; k < keyNames.size(); ++k) {
    if (first[k] != lines.size()) ReadKey(Key(k), lines[first[k]].value, settings);
  }
  return settings;
}

std::string WriteIni(std::string_view previous, const IniSettings& settings) {
  const std::vector<Line> lines = Scan(previous);
  const auto firsts = FirstLines(lines);
  std::string out;
  out.reserve(previous.size() + 256);
  std::array<bool, sectionNames.size()> placed{};  // the section's first header has been met
  int open = noIndex;                              // the known section whose first header was the last one met
  std::size_t missingAt = 0;                       // where its missing keys go
  const auto closeSection = [&] {
    if (open != noIndex) InsertLines(out, missingAt, MissingKeys(open, firsts, lines.size(), settings));
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.header) {
      closeSection();
      open = line.section != noIndex && !placed[static_cast<std::size_t>(line.section)] ? line.section : noIndex;
      if (open != noIndex) placed[static_cast<std::size_t>(open)] = true;
    }
    if (line.key == noIndex) {
      out += line.text;
      out += line.ending;
    } else if (const std::optional<std::string> value = ValueText(Key(line.key), settings)) {
      // A later line of the same key stays as it was: the first counts.
      if (firsts[static_cast<std::size_t>(line.key)] == i) {
        out.append(keyNames[static_cast<std::size_t>(line.key)].name).append("=").append(*value);
      } else {
        out += line.text;
      }
      out += line.ending;
    } else if (!out.empty() && out.back() == '\r') {
      // A key left out loses every line, so that no later one counts instead. After a line ended by a lone CR a
      // blank line stands in its place: a following LF would otherwise join that CR and end a line less.
      out += newLine;
    }
    if (line.content) missingAt = out.size();
  }
  closeSection();
  for (std::size_t s = 0; s < sectionNames.size(); ++s) {
    if (placed[s]) continue;
    const std::string keys = MissingKeys(static_cast<int>(s), firsts, lines.size(), settings);
    if (keys.empty()) continue;
    std::string block = "[";
    block.append(sectionNames[s]).append("]").append(newLine).append(keys);
    InsertLines(out, out.size(), block);
  }
  return out;
}

}  // namespace sondral
