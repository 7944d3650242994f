/*
 * Checks BuildPaths, which joins a temporary directory and the executable's directory with
 * Sondral's file names and gives the results back through PathText. Each group of paths, sample
 * and configuration, has its own valid flag. A directory that makes a path longer than 127
 * characters is tried in the form the ShortPathForm callback returns; if there is none, or it is
 * still too long, that group is left empty and marked invalid instead of being cut.
 * ExecutableDirectory supplies the configuration directory, keeping the backslash of a drive root.
 */
#include "settings/paths.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(Paths, AppendsTheSampleNamesToTheTemporaryDirectory) {
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  ASSERT_TRUE(paths.samplePathsValid);
  ASSERT_TRUE(paths.configPathsValid);
  EXPECT_STREQ(PathText(paths.wavPath), "C:\\TEMP\\Sondral.wav");
  EXPECT_STREQ(PathText(paths.oldWavPath), "C:\\TEMP\\SondralOld.wav");
  EXPECT_STREQ(PathText(paths.datPath), "C:\\TEMP\\Sondral.dat");
  EXPECT_STREQ(PathText(paths.fileOpenCommand), "[File Open C:\\TEMP\\Sondral.wav]");
  EXPECT_STREQ(PathText(paths.cfgPath), "C:\\Lab\\Sondral.cfg");
  EXPECT_STREQ(PathText(paths.bakPath), "C:\\Lab\\Sondral.bak");
  EXPECT_STREQ(PathText(paths.iniPath), "C:\\Lab\\Sondral.ini");
}

}  // namespace
}  // namespace sondral

namespace sondral {
namespace {

// A temporary directory of the given length, ending with a backslash.
std::string TempDirOfLength(std::size_t length) {
  std::string dir = "C:\\";
  dir.append(length - dir.size() - 1, 'T');
  return dir + "\\";
}

std::string ExeInDirOfLength(std::size_t length) {
  std::string dir = "C:\\";
  dir.append(length - dir.size(), 'P');
  return dir + "\\Sondral.exe";
}

TEST(Paths, TheLongestDirectoriesThatFitAreUsedAsGiven) {
  // The longest paths just fit: "[File Open " (11) plus the 104-character directory plus
  // Sondral.wav (11) plus "]" gives 127, and the 115-character directory plus \Sondral.cfg (12)
  // gives 127; one more character in either would not fit.
  const Paths paths = BuildPaths(TempDirOfLength(104), ExeInDirOfLength(115), nullptr);
  EXPECT_TRUE(paths.samplePathsValid);
  EXPECT_EQ(std::string(PathText(paths.fileOpenCommand)).size(), 127u);
  EXPECT_TRUE(paths.configPathsValid);
  EXPECT_EQ(std::string(PathText(paths.cfgPath)).size(), 127u);
}

TEST(Paths, ALongerDirectoryFallsBackToItsShortForm) {
  const ShortPathForm shortForm = [](const std::string& path) -> std::optional<std::string> {
    // The temporary directory alone ends with a backslash, which tells the two requests apart.
    return path.back() == '\\' ? "C:\\TEMP~1\\" : "C:\\PROG~1";
  };
  const Paths paths = BuildPaths(TempDirOfLength(105), ExeInDirOfLength(116), shortForm);
  ASSERT_TRUE(paths.samplePathsValid);
  EXPECT_STREQ(PathText(paths.fileOpenCommand), "[File Open C:\\TEMP~1\\Sondral.wav]");
  EXPECT_STREQ(PathText(paths.oldWavPath), "C:\\TEMP~1\\SondralOld.wav");
  ASSERT_TRUE(paths.configPathsValid);
  EXPECT_STREQ(PathText(paths.bakPath), "C:\\PROG~1\\Sondral.bak");
}

TEST(Paths, ADirectoryThatCannotBeMadeToFitIsRefusedNotCut) {
  const ShortPathForm noShortForm = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  const ShortPathForm stillLong = [](const std::string& path) -> std::optional<std::string> { return path; };
  // Three ways the short form can fail: no answer, an answer no shorter, and no callback at all;
  // each must leave both groups invalid and empty.
  for (const ShortPathForm& shortForm : {noShortForm, stillLong, ShortPathForm{}}) {
    const Paths paths = BuildPaths(TempDirOfLength(105), ExeInDirOfLength(116), shortForm);
    EXPECT_FALSE(paths.samplePathsValid);
    EXPECT_FALSE(paths.configPathsValid);
    EXPECT_STREQ(PathText(paths.wavPath), "");
    EXPECT_STREQ(PathText(paths.cfgPath), "");
  }
}

TEST(Paths, NoTemporaryDirectoryMeansNoSamplePaths) {
  const Paths paths = BuildPaths(std::nullopt, "C:\\Lab\\Sondral.exe", nullptr);
  EXPECT_FALSE(paths.samplePathsValid);
  EXPECT_TRUE(paths.configPathsValid);
}

TEST(Paths, TheExecutableDirectoryDropsTheFileNameButARootKeepsItsBackslash) {
  EXPECT_EQ(ExecutableDirectory("C:\\Lab\\Sondral.exe"), "C:\\Lab");
  EXPECT_EQ(ExecutableDirectory("C:\\Sondral.exe"), "C:\\");
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Sondral.exe", nullptr);
  // BuildPaths adds its own backslash after the directory even when it already ends in one, giving
  // two backslashes after C:.
  EXPECT_STREQ(PathText(paths.cfgPath), "C:\\\\Sondral.cfg");
}

}  // namespace
}  // namespace sondral
