/*
 * Checks that BuildPaths puts the sample, old-sample and data files and the file-open command
 * under the temporary directory, and the configuration and backup files beside the executable,
 * with both validity flags set.
 */
#include "shell/paths.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(Paths, AppendsTheSampleNamesToTheTemporaryDirectory) {
  // The temporary directory already ends in a backslash, and the expected paths show no doubled
  // separator.
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  ASSERT_TRUE(paths.samplePathsValid);
  ASSERT_TRUE(paths.configPathsValid);
  EXPECT_STREQ(PathText(paths.wavPath), "C:\\TEMP\\Sondral.wav");
  EXPECT_STREQ(PathText(paths.oldWavPath), "C:\\TEMP\\SondralOld.wav");
  EXPECT_STREQ(PathText(paths.datPath), "C:\\TEMP\\Sondral.dat");
  EXPECT_STREQ(PathText(paths.fileOpenCommand), "[File Open C:\\TEMP\\Sondral.wav]");
  EXPECT_STREQ(PathText(paths.cfgPath), "C:\\Lab\\Sondral.cfg");
  EXPECT_STREQ(PathText(paths.bakPath), "C:\\Lab\\Sondral.bak");
}

}  // namespace
}  // namespace sondral
