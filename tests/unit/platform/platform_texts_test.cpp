/*
 * Checks QuotedCommandLine, which quotes a path whether or not it has blanks, and DialogFilter,
 * which turns "caption|pattern" into NUL-separated parts followed by one more NUL.
 */
#include <gtest/gtest.h>

#include "platform/open_file_dialog.h"
#include "platform/program_launcher.h"

namespace sondral {
namespace {

TEST(QuotedCommandLine, QuotesAPathWithBlanks) {
  EXPECT_EQ(QuotedCommandLine("C:\\Program Files\\SPSS Science Demos\\PeakFit v4 Demo\\pf.exe"),
            "\"C:\\Program Files\\SPSS Science Demos\\PeakFit v4 Demo\\pf.exe\"");
  EXPECT_EQ(QuotedCommandLine("c:\\x.exe"), "\"c:\\x.exe\"");
}

TEST(DialogFilter, EachPartEndsWithNulAndTheListWithAnother) {
  // The explicit lengths keep the embedded NULs inside the strings being compared.
  EXPECT_EQ(DialogFilter("Peak Fit|pf*.exe;"), std::string("Peak Fit\0pf*.exe;\0\0", 19));
  EXPECT_EQ(DialogFilter("SpectraLab|softest.exe"), std::string("SpectraLab\0softest.exe\0\0", 24));
}

}  // namespace
}  // namespace sondral
