// Sondral.ini's reader and writer: what each line form means, the defaults that bad values get, and the lines the
// writer keeps byte for byte.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

namespace sondral {

// A failed comparison shows the settings as the file they make.
void PrintTo(const IniSettings& settings, std::ostream* out) {
  *out << "\n" << WriteIni("", settings) << (settings.soundDevice ? "" : "(no Device key)");
}

namespace {

// The keys as the design lists them, each with its default.
constexpr char defaultsText[] =
    "[Sound]\r\nDevice=\r\nDeviceNumber=1\r\n"
    "[Live]\r\nSweep=20\r\nSpectrumSize=4096\r\nAverage=0\r\n"
    "[Trigger]\r\nMode=Auto\r\nSlope=Rising\r\nLevel=0\r\nPreTrigger=10\r\nHysteresis=1\r\nStartOnTrigger=0\r\n"
    "[Recording]\r\nUntilStopped=0\r\n";

// One row of the parameterised read test: name becomes the test's suffix, text is the whole file
// handed to ReadIni, and expect turns a default-built IniSettings into what that read must equal.
struct ReadCase {
  const char* name;
  const char* text;
  std::function<void(IniSettings&)> expect;  // applied to the defaults
};

// Without a PrintTo or operator<<, gtest prints an object as raw bytes, so a failing case is shown
// by its name instead.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Starting from defaults and letting the case change only the keys its text sets means the
// whole-struct comparison also catches any key that should have kept its default but did not.
TEST_P(IniRead, GivesEachKeyItsValueOrItsDefault) {
  IniSettings expected;
  GetParam().expect(expected);
  EXPECT_EQ(ReadIni(GetParam().text), expected);
}

// Used by texts whose every line must be ignored or refused, so the read gives all the defaults.
const auto unchanged = [](IniSettings&) {};

// The last argument names each instantiated test after ReadCase::name, so names must be unique and
// usable as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Forms, IniRead,
    ::testing::Values(
        ReadCase{"Empty", "", unchanged},
        ReadCase{"EveryKey",
                 "[Sound]\r\nDevice=USB Audio CODEC\r\nDeviceNumber=2\r\n[Live]\r\nSweep=500\r\nSpectrumSize=65536\r\n"
                 "Average=1\r\n[Trigger]\r\nMode=Single\r\nSlope=Falling\r\nLevel=-12.5\r\nPreTrigger=90\r\n"
                 "Hysteresis=2.5\r\nStartOnTrigger=1\r\n[Recording]\r\nUntilStopped=1\r\n",
                 [](IniSettings& s) {
                   // Every key differs from its default here, so a key the reader skipped would
                   // show as a mismatch.
                   s.soundDevice = "USB Audio CODEC";
                   s.soundDeviceNumber = 2;
                   s.liveSweepMs = 500;
                   s.liveSpectrumSize = 65536;
                   s.liveAverage = true;
                   s.triggerMode = TriggerMode::Single;
                   s.triggerSlope = TriggerSlope::Falling;
                   s.triggerLevelPercent = -12.5;
                   s.preTriggerPercent = 90;
                   s.hysteresisPercent = 2.5;
                   s.startOnTrigger = true;
                   s.recordUntilStopped = true;
                 }},
        ReadCase{"EmptyDeviceIsTheDefaultDevice", "[Sound]\nDevice=\n", [](IniSettings& s) { s.soundDevice = ""; }},
        ReadCase{"NamesWithoutCase", "[sOUND]\ndevice=Line In\nDEVICENUMBER=3\n[TRIGGER]\nmode=normal\nSLOPE=falling\n",
                 [](IniSettings& s) {
                   // Section names, key names and the words Normal and Falling all match whatever
                   // their case.
                   s.soundDevice = "Line In";
                   s.soundDeviceNumber = 3;
                   s.triggerMode = TriggerMode::Normal;
                   s.triggerSlope = TriggerSlope::Falling;
                 }},
        ReadCase{"BlanksAroundNamesAndValues", " \t[ Live ]\t \n  Sweep \t=  50  \n[Sound]\nDevice =  Line  In \t\n",
                 [](IniSettings& s) {
                   // Blanks and tabs are trimmed around brackets, names and values, but the double
                   // space inside the device name stays.
                   s.liveSweepMs = 50;
                   s.soundDevice = "Line  In";
                 }},
        ReadCase{"Comments", ";[Live]\nSweep=50\n[Live]\n;Sweep=100\n  ; Sweep=200\nSpectrumSize=1024\n",
                 [](IniSettings& s) { s.liveSpectrumSize = 1024; }},
        ReadCase{"NoCommentAfterAValue", "[Live]\nSweep=50 ; ms\n[Sound]\nDevice=Line In ; mine\n",
                 [](IniSettings& s) { s.soundDevice = "Line In ; mine"; }},
        ReadCase{"PointDecimalsRoundedToTenths", "[Trigger]\nLevel=12.34\nHysteresis=0.05\n",
                 [](IniSettings& s) {
                   // 12.34 becomes 12.3 and 0.05 becomes 0.1: decimal values are kept to one
                   // place.
                   s.triggerLevelPercent = 12.3;
                   s.hysteresisPercent = 0.1;
                 }},
        ReadCase{"NegativeHalfRoundsAwayFromZero", "[Trigger]\nLevel=-0.05\n",
                 [](IniSettings& s) { s.triggerLevelPercent = -0.1; }},
        ReadCase{"CommaIsNoDecimalPoint", "[Trigger]\nLevel=12,5\nHysteresis=2,5\n", unchanged},
        ReadCase{"FirstOfTwiceCounts", "[Live]\nSweep=50\nSweep=100\n[live]\nSweep=200\nAverage=1\n",
                 [](IniSettings& s) {
                   // Only the first Sweep counts, even across a second, lower-case [live] section,
                   // while Average from that second section still applies because no earlier line
                   // set it.
                   s.liveSweepMs = 50;
                   s.liveAverage = true;
                 }},
        ReadCase{"KeysOutsideTheirSectionAreNotOurs",
                 "Sweep=50\n[Sound]\nSweep=50\n[Other]\nDevice=Line In\n[Live\nAverage=1\n", unchanged},
        ReadCase{"LineEndsOfEveryKindAndNoneAtTheEnd", "[Live]\r\nSweep=50\nAverage=1\r\n[Recording]\nUntilStopped=1",
                 [](IniSettings& s) {
                   // CRLF and lone LF end lines alike, and the final line counts even with no line
                   // end.
                   s.liveSweepMs = 50;
                   s.liveAverage = true;
                   s.recordUntilStopped = true;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each value a key refuses: it keeps its default, with no message.
struct BadValueCase {
  // Section name without brackets; the test wraps it in [ ] and puts line below it, each with
  // CRLF.
  const char* section;
  const char* line;
};

TEST(IniRead, BadValuesGiveTheDefault) {
  // Each entry is read as a file of its own and must give exactly the defaults: out-of-range
  // numbers, spectrum sizes outside the accepted set (3000 lies between the accepted 1024 and
  // 4096), number forms the reader refuses (an exponent, a bare leading or trailing point, a
  // trailing unit, a doubled sign, a comma), empty values, words in place of 0 or 1, and a Sweep
  // too long for any integer.
  const BadValueCase cases[] = {
      {"Sound", "DeviceNumber=0"},
      {"Sound", "DeviceNumber=256"},
      {"Sound", "DeviceNumber=two"},
      {"Sound", "DeviceNumber=1.0"},
      {"Live", "Sweep=30"},
      {"Live", "Sweep=abc"},
      {"Live", "Sweep="},
      {"Live", "Sweep=20ms"},
      {"Live", "SpectrumSize=3000"},
      {"Live", "SpectrumSize=512"},
      {"Live", "SpectrumSize=131072"},
      {"Live", "SpectrumSize=-4096"},
      {"Live", "Average=2"},
      {"Live", "Average=yes"},
      {"Trigger", "Mode=Sometimes"},
      {"Trigger", "Slope=Up"},
      {"Trigger", "Level=100.1"},
      {"Trigger", "Level=-101"},
      {"Trigger", "Level=1e2"},
      {"Trigger", "Level=.5"},
      {"Trigger", "Level=5."},
      {"Trigger", "Level=--5"},
      {"Trigger", "Level=12345678"},
      {"Trigger", "Hysteresis=-1"},
      {"Trigger", "Hysteresis=50.1"},
      {"Trigger", "PreTrigger=20"},
      {"Trigger", "StartOnTrigger=true"},
      {"Recording", "UntilStopped="},
      {"Live", "Sweep=99999999999999999999"},
  };
  for (const BadValueCase& c : cases) {
    const std::string text = std::string("[") + c.section + "]\r\n" + c.line + "\r\n";
    // Appending the file text makes a failed expectation say which case it was.
    EXPECT_EQ(ReadIni(text), IniSettings{}) << text;
  }
}

TEST(IniRead, TheDecimalPointIsAPointWhateverTheLocale) {
  int tried = 0;
  // Names the machine lacks make setlocale return null, and a locale whose point is not a comma is
  // skipped, so only real comma locales are tried.
  for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
    if (!std::setlocale(LC_ALL, locale) || std::string(std::localeconv()->decimal_point) != ",") continue;
    ++tried;
    const IniSettings read = ReadIni("[Trigger]\nLevel=-12.5\nHysteresis=2.5\n");
    const std::string written = WriteIni("", read);
    // C is restored as soon as the reader and writer have run, so only ReadIni and WriteIni see
    // the comma locale.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(read.triggerLevelPercent, -12.5) << locale;
    EXPECT_EQ(read.hysteresisPercent, 2.5) << locale;
    EXPECT_NE(written.find("Level=-12.5\r\n"), std::string::npos) << locale;
    EXPECT_NE(written.find("Hysteresis=2.5\r\n"), std::string::npos) << locale;
  }
  // The loop can leave a locale set that it skipped for its decimal point; this puts C back in
  // every case.
  std::setlocale(LC_ALL, "C");
  // A machine with none of these locales skips rather than passing with nothing checked.
  if (tried == 0) GTEST_SKIP() << "no locale with a decimal comma here (the Windows build under Wine has them)";
}

TEST(IniWrite, WithoutAFileWritesEveryKeyAsTheDesignListsIt) {
  IniSettings settings;
  // An empty name makes the writer emit Device= with no value; left unset, the Device key would be
  // left out, as the next test shows.
  settings.soundDevice = "";
  EXPECT_EQ(WriteIni("", settings), defaultsText);
  EXPECT_EQ(ReadIni(defaultsText), settings);
  // Written over a file already in this form, the output equals it byte for byte.
  EXPECT_EQ(WriteIni(defaultsText, settings), defaultsText) << "a file already so stays the same";
}

TEST(IniWrite, WithoutADeviceKeyLeavesDeviceOutForTheRecordToSay) {
  const IniSettings settings;  // no Device: byte 394 says
  // Both Device lines are dropped, not just the first, while DeviceNumber keeps its place and
  // takes the settings' value 1.
  const std::string written = WriteIni("[Sound]\r\nDevice=Line In\r\nDeviceNumber=2\r\nDevice=\r\n", settings);
  EXPECT_EQ(written.substr(0, written.find("[Live]")), "[Sound]\r\nDeviceNumber=1\r\n");
  EXPECT_EQ(ReadIni(written).soundDevice, std::nullopt);
}

// Lines end with a lone CR here: the blank line after the Device line stays a line of its own.
TEST(IniWrite, ADeviceLineLeftOutAfterALoneCrJoinsNoLines) {
  const std::string written = WriteIni("[Sound]\rDevice=Line In\n\nDeviceNumber=1\r", IniSettings{});
  // The blank line's LF stays a separate line end instead of directly following the lone CR after
  // [Sound], where it would read back as one CRLF.
  EXPECT_EQ(written.substr(0, written.find("[Live]")), "[Sound]\r\r\n\nDeviceNumber=1\r");
}

TEST(IniWrite, KeepsEveryLineItDoesNotKnowByteForByte) {
  const std::string before =
      "; Sondral's own settings\n"
      "[Owner]\r\n"
      "Name = Lab 3 ; bench\r\n"
      "\r\n"
      "[sound]\n"
      "  device  = Microphone  \n"
      "Gain=7\n"
      "\n"
      "; keep me\n"
      "[Live]\n"
      "Sweep=1000\n"
      "[Live]\n"
      "Sweep=5\n"
      "Colour=green\n"
      "[Custom]\n"
      "Level=3\n"
      "stray text without equals";
  // On reading, only the first device line in [sound] and the first Sweep count, whatever their
  // case and blanks.
  IniSettings settings = ReadIni(before);
  EXPECT_EQ(settings.soundDevice, std::optional<std::string>("Microphone"));
  EXPECT_EQ(settings.liveSweepMs, 1000);
  // Changes keys that have lines in the file and one, Level, whose section the file lacks
  // entirely.
  settings.soundDevice = "Line In";
  settings.soundDeviceNumber = 2;
  settings.liveSweepMs = 50;
  settings.triggerLevelPercent = 3.5;
  // Known keys found are rewritten in place in their design spelling, keeping that line's own
  // ending; keys a known section lacks follow its last key line with CRLF; the second [Live] and
  // unknown keys stay untouched; the unterminated last line gains CRLF; and absent sections are
  // appended in design order.
  const std::string expected =
      "; Sondral's own settings\n"
      "[Owner]\r\n"
      "Name = Lab 3 ; bench\r\n"
      "\r\n"
      "[sound]\n"
      "Device=Line In\n"
      "Gain=7\n"
      "DeviceNumber=2\r\n"
      "\n"
      "; keep me\n"
      "[Live]\n"
      "Sweep=50\n"
      "SpectrumSize=4096\r\n"
      "Average=0\r\n"
      "[Live]\n"
      "Sweep=5\n"
      "Colour=green\n"
      "[Custom]\n"
      "Level=3\n"
      "stray text without equals\r\n"
      "[Trigger]\r\nMode=Auto\r\nSlope=Rising\r\nLevel=3.5\r\nPreTrigger=10\r\nHysteresis=1\r\nStartOnTrigger=0\r\n"
      "[Recording]\r\nUntilStopped=0\r\n";
  const std::string written = WriteIni(before, settings);
  EXPECT_EQ(written, expected);
  // The output reads back as the same settings, closing the round trip.
  EXPECT_EQ(ReadIni(written), settings);
  EXPECT_EQ(WriteIni(written, settings), written) << "a second save changes nothing";
}

TEST(IniWrite, WritesEachValueInTheFormItIsReadIn) {
  IniSettings settings;
  settings.soundDevice = "Line In\r\n[Live]";  // no system name holds a line break; it would end the line
  settings.triggerLevelPercent = -0.5;
  settings.hysteresisPercent = 50.0;
  settings.triggerMode = TriggerMode::Normal;
  const std::string written = WriteIni("", settings);
  // The name is written only up to its line break, so the [Live] found is the real section that
  // follows DeviceNumber.
  EXPECT_NE(written.find("[Sound]\r\nDevice=Line In\r\nDeviceNumber=1\r\n[Live]"), std::string::npos) << written;
  EXPECT_NE(written.find("Mode=Normal\r\n"), std::string::npos);
  EXPECT_NE(written.find("Level=-0.5\r\n"), std::string::npos);
  // 50.0 is written as 50, with no trailing decimal, like the default Hysteresis=1.
  EXPECT_NE(written.find("Hysteresis=50\r\n"), std::string::npos);
  // Read back, every setting matches except the name, which comes back cut at its line break.
  IniSettings expected = settings;
  expected.soundDevice = "Line In";
  EXPECT_EQ(ReadIni(written), expected);
}

}  // namespace
}  // namespace sondral
