/*
 * Tests DecideStart, run against RecordingInstanceSystem in place of the system. With no marker
 * from an earlier start, this instance runs. Otherwise it always hands over. It brings the bar
 * window forward only when that window is found and no "GAMEOVER" window of the other class
 * exists. When neither is found, it ends without showing anything.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sondral {
namespace {

// Windows are keyed "class|caption". FindTopLevel returns 0 for a missing window. Every
// ShowAndBringForward call is recorded in order.
class RecordingInstanceSystem : public InstanceSystem {
 public:
  bool markerExisted = false;
  std::map<std::string, WindowId> windows;  // "class|caption" -> window
  std::vector<WindowId> broughtForward;

  bool MarkerExisted() override { return markerExisted; }
  WindowId FindTopLevel(const char* className, const char* caption) override {
    const auto found = windows.find(std::string(className) + "|" + caption);
    return found == windows.end() ? 0 : found->second;
  }
  void ShowAndBringForward(WindowId window) override { broughtForward.push_back(window); }
};

TEST(SingleInstance, TheFirstStartRuns) {
  RecordingInstanceSystem system;
  EXPECT_EQ(DecideStart(system), StartDecision::RunThisInstance);
  EXPECT_TRUE(system.broughtForward.empty());
}

TEST(SingleInstance, ASecondStartWakesTheRunningBar) {
  RecordingInstanceSystem system;
  system.markerExisted = true;
  system.windows["TSondralForm1|SondralForm1"] = 42;
  EXPECT_EQ(DecideStart(system), StartDecision::HandedOver);
  EXPECT_EQ(system.broughtForward, std::vector<InstanceSystem::WindowId>{42});
}

TEST(SingleInstance, ASecondStartLeavesALeavingInstanceAlone) {
  RecordingInstanceSystem system;
  system.markerExisted = true;
  system.windows["TSondralForm1|SondralForm1"] = 42;
  system.windows["TForm5|GAMEOVER"] = 43;
  EXPECT_EQ(DecideStart(system), StartDecision::HandedOver);
  EXPECT_TRUE(system.broughtForward.empty());
}

TEST(SingleInstance, ASecondStartThatFindsNoBarEndsQuietly) {
  RecordingInstanceSystem system;
  system.markerExisted = true;
  EXPECT_EQ(DecideStart(system), StartDecision::HandedOver);
  EXPECT_TRUE(system.broughtForward.empty());
}

}  // namespace
}  // namespace sondral
