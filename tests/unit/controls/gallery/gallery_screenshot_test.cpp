#include <windows.h>

#include <gtest/gtest.h>

#include "controls/gallery/gallery_form.h"
#include "tests/fakes/test_host.h"
#include "tests/pictures/screenshot.h"

namespace sondral::win::testing {
namespace {

TEST(GalleryScreenshot, MatchesTheCommittedReference) {
  GalleryForm gallery(false);
  ASSERT_TRUE(gallery.Open(600, 560));
  ::SetWindowPos(gallery.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  PumpFor(500);
  // A small tolerance, 1 pixel in 500: a few pixels may differ where text rasterisation varies, not whole controls.
  EXPECT_TRUE(pictures::MatchesReference(pictures::CaptureClient(gallery.Handle()), "gallery", 0.002,
                                         "tests/unit/controls/gallery/reference"));
}

}  // namespace
}  // namespace sondral::win::testing
