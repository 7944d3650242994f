/*
 * Screenshot test of the gallery window. It opens the gallery topmost, copies its client area into
 * a memory bitmap, and compares the result pixel by pixel with a committed BMP reference. When
 * SONDRAL_UPDATE_GALLERY is set to 1, the capture is written as the new reference and the test is
 * skipped.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bmp_file.h"
#include "controls/gallery/gallery_form.h"
#include "platform/win/memory_bitmap.h"
#include "test_host.h"

namespace sondral::win::testing {
namespace {

// Set SONDRAL_UPDATE_GALLERY=1 to write the reference from this run instead of comparing.
const std::string referencePath = std::string(SONDRAL_WINTESTS_DIR) + "/reference/gallery.bmp";

// The copy is taken from the window's screen DC, so the window has to be shown and uncovered. This
// is why the test makes it topmost and pumps messages first.
Picture Capture(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  MemoryBitmap bitmap;
  EXPECT_TRUE(bitmap.Resize(client.right, client.bottom));
  HDC dc = ::GetDC(window);
  ::BitBlt(bitmap.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ::ReleaseDC(window, dc);
  Picture picture{client.right, client.bottom, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(bitmap.Pixel(x, y));
  }
  return picture;
}

// The result is the largest of the three per-channel differences, so a single channel off by 30
// counts as 30.
int ChannelDistance(COLORREF a, COLORREF b) {
  const int dr = std::abs(GetRValue(a) - GetRValue(b));
  const int dg = std::abs(GetGValue(a) - GetGValue(b));
  const int db = std::abs(GetBValue(a) - GetBValue(b));
  return std::max(dr, std::max(dg, db));
}

TEST(GalleryScreenshot, MatchesTheCommittedReference) {
  GalleryForm gallery(false);
  ASSERT_TRUE(gallery.Open(600, 560));
  ::SetWindowPos(gallery.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  PumpFor(500);
  const Picture actual = Capture(gallery.Handle());
  ASSERT_GT(actual.width, 0);

  const char* update = std::getenv("SONDRAL_UPDATE_GALLERY");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(SaveBmp(referencePath, actual));
    GTEST_SKIP() << "reference written to " << referencePath;
  }
  const std::optional<Picture> reference = LoadBmp(referencePath);
  ASSERT_TRUE(reference) << "no reference at " << referencePath;
  ASSERT_EQ(actual.width, reference->width);
  ASSERT_EQ(actual.height, reference->height);
  int differing = 0;
  for (int y = 0; y < actual.height; ++y) {
    // A pixel counts as differing when any of its channels differs by more than 24.
    for (int x = 0; x < actual.width; ++x) differing += ChannelDistance(actual.At(x, y), reference->At(x, y)) > 24;
  }
  // A small tolerance: a few pixels may differ where text rasterisation varies, not whole controls.
  const int allowed = actual.width * actual.height / 500;
  if (differing > allowed) {
    // The path is relative, so the file is written to the test's working directory.
    EXPECT_TRUE(SaveBmp("gallery_actual.bmp", actual));  // for a look at what changed
  }
  EXPECT_LE(differing, allowed);
}

}  // namespace
}  // namespace sondral::win::testing
