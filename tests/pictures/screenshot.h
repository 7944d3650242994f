#pragma once
// Pictures of windows as the screen shows them, compared with references committed in the source tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sondral::pictures {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;   // 0x00RRGGBB, top row first
  std::vector<std::uint8_t> compared;  // per pixel, 0 where comparisons look away; empty: every pixel counts
};

// What the screen shows in the window's rectangle. Of a window cut to a region only the region counts: what lies
// behind the rest is blacked out and left out of comparisons.
Picture CaptureWindow(HWND window);
// What the screen shows in the window's client area.
Picture CaptureClient(HWND window);

// Blacks out a rectangle (window coordinates) and leaves it out of comparisons: a part that differs from run to run.
void LeaveOut(Picture& picture, const RECT& part);
bool SaveBmp(const Picture& picture, const std::string& path);
std::optional<Picture> LoadBmp(const std::string& path);

// Share of the compared pixels of `a` (0..1) whose colour differs by more than `channelTolerance` in any channel;
// 1 for other sizes.
double DifferingShare(const Picture& a, const Picture& b, int channelTolerance = 24);

// Compares with <folder>/<name>.bmp of the source tree (SONDRAL_SOURCE_DIR, as Wine sees it on drive Z:). With
// SONDRAL_UPDATE_REFERENCES set, writes the reference instead. On a mismatch or a missing reference, leaves
// <name>.actual.bmp in the temporary folder and says so.
::testing::AssertionResult MatchesReference(const Picture& picture, const std::string& name, double allowedShare = 0.01,
                                            const char* folder = "tests/e2e/references");

}  // namespace sondral::pictures
