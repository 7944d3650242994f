#pragma once
// Pictures of windows as the screen shows them, compared with references committed beside the tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sondral::e2e {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// What the screen shows in the window's rectangle (so a window region shows as what lies behind it).
Picture CaptureWindow(HWND window);
bool SaveBmp(const Picture& picture, const std::string& path);
std::optional<Picture> LoadBmp(const std::string& path);

// Share of pixels (0..1) whose colour differs by more than `channelTolerance` in any channel; 1 for other sizes.
double DifferingShare(const Picture& a, const Picture& b, int channelTolerance = 24);

// Compares with tests/e2e/references/<name>.bmp. With SONDRAL_UPDATE_REFERENCES set, writes the reference
// instead. On a mismatch or a missing reference, leaves <name>.actual.bmp in the temporary folder and says so.
::testing::AssertionResult MatchesReference(const Picture& picture, const std::string& name,
                                            double allowedShare = 0.01);

}  // namespace sondral::e2e
