/*
 * Tests ParseCommandLine on the raw argument string. Only a leading "/view", in any letter case
 * and followed by a blank, a tab or the end, sets view. After the switch, blanks are skipped and
 * the rest becomes the path. A quoted path loses its two quotes, a single opening quote stays, and
 * trailing blanks are dropped while inner blanks remain. Anything else, including "/viewer" or a
 * path placed before the switch, leaves view off and the path empty.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace sondral {
namespace {

struct LineCase {
  const char* name;
  const char* arguments;
  bool view;
  const char* path;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class CommandLines : public ::testing::TestWithParam<LineCase> {};

// Each row is parsed on its own, and both the flag and the path are compared.
TEST_P(CommandLines, AreReadAsTheProgramTakesThem) {
  const CommandLine line = ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(line.view, GetParam().view);
  EXPECT_EQ(line.viewPath, GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(LineCase{"Nothing", "", false, ""}, LineCase{"Blanks", "  \t ", false, ""},
                      LineCase{"Plain", "/view C:\\a.wav", true, "C:\\a.wav"},
                      LineCase{"AnyCase", "/VIEW C:\\a.wav", true, "C:\\a.wav"},
                      LineCase{"QuotedWithBlanks", "/view \"C:\\Lab Data\\run 1.wav\"  ", true,
                               "C:\\Lab Data\\run 1.wav"},
                      LineCase{"UnquotedWithBlanks", "  /view   C:\\Lab Data\\a.wav", true, "C:\\Lab Data\\a.wav"},
                      LineCase{"NoFile", "/view", true, ""}, LineCase{"NoFileButBlanks", "/view   ", true, ""},
                      LineCase{"OneQuoteIsKept", "/view \"C:\\a.wav", true, "\"C:\\a.wav"},
                      LineCase{"NotTheSwitch", "/viewer C:\\a.wav", false, ""},
                      LineCase{"SwitchNotFirst", "C:\\a.wav /view", false, ""},
                      LineCase{"TabAfterSwitch", "/view\tC:\\a.wav", true, "C:\\a.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral
