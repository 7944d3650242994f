/*
 * Copies screen pixels into a Picture of 0x00RRGGBB words, blanks the parts that must not count,
 * and compares the result with a reference BMP in the source tree. Both captures go through
 * CaptureScreen's top-down 32-bit DIB section. LeaveOut and LeaveOutBeyondRegion share one rule:
 * they zero a pixel and clear its compared flag. MatchesReference loads the reference with
 * LoadBmp, rates the mismatch with DifferingShare and, on failure, saves the run's picture with
 * SaveBmp.
 */
#include "tests/pictures/screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/win/unique_handle.h"

namespace sondral::pictures {
namespace {

// A folder of the source tree as Wine shows it: the Unix path from the test's environment under drive Z:.
std::string ReferenceFolder(const char* folder) {
  const char* source = std::getenv("SONDRAL_SOURCE_DIR");
  std::string path = std::string("Z:") + (source ? source : "") + "/" + folder + "/";
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string TempFolder() {
  char temp[MAX_PATH + 1] = {};
  ::GetTempPathA(sizeof temp, temp);
  return temp;
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Marks the pixels outside the window's region, if it has one.
void LeaveOutBeyondRegion(HWND window, Picture& picture) {
  win::GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  // GetWindowRgn fills an existing region, hence the empty one first; ERROR means the window has
  // no region, and the mask is left untouched.
  if (!region || ::GetWindowRgn(window, static_cast<HRGN>(region.Get())) == ERROR) return;
  picture.compared.assign(picture.pixels.size(), 1);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (::PtInRegion(static_cast<HRGN>(region.Get()), x, y)) continue;
      const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
      picture.compared[i] = 0;
      picture.pixels[i] = 0;
    }
  }
}

// What the screen shows in a rectangle of screen coordinates.
Picture CaptureScreen(const RECT& rect) {
  // If the DIB section cannot be made, pixels stay empty and DifferingShare rates the picture 1.
  Picture picture{rect.right - rect.left, rect.bottom - rect.top, {}, {}};
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win::GdiObject section(::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (section && bits) {
    {
      win::SelectionGuard selected(memory, section.Get());
      ::BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY);
    }
    const auto* source = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(source, source + picture.width * picture.height);
    // Clears the top byte so every pixel is exactly 0x00RRGGBB, whatever the capture left there.
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;
  }
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return picture;
}

}  // namespace

Picture CaptureWindow(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  Picture picture = CaptureScreen(rect);
  LeaveOutBeyondRegion(window, picture);
  return picture;
}

Picture CaptureClient(HWND window) {
  RECT rect{};
  ::GetClientRect(window, &rect);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return CaptureScreen(rect);
}

void LeaveOut(Picture& picture, const RECT& part) {
  // The first mask makes every pixel count; each later call only leaves more out.
  if (picture.compared.empty()) picture.compared.assign(picture.pixels.size(), 1);
  const int top = std::max(0, static_cast<int>(part.top));
  const int bottom = std::min(picture.height, static_cast<int>(part.bottom));
  const int left = std::max(0, static_cast<int>(part.left));
  // Clamped to the picture: {-5, 10, 20, 300} on a 100 by 50 picture clears columns 0 to 19 of
  // rows 10 to 49. An inverted rectangle clears nothing.
  const int right = std::min(picture.width, static_cast<int>(part.right));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
      picture.compared[i] = 0;
      picture.pixels[i] = 0;
    }
  }
}

bool SaveBmp(const Picture& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::uint32_t imageSize = static_cast<std::uint32_t>(picture.pixels.size() * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  // A negative height marks top-down rows, matching the order of pixels; LoadBmp accepts no other
  // layout.
  info.biHeight = -picture.height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biSizeImage = imageSize;
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(picture.pixels.data()), imageSize);
  return static_cast<bool>(out);
}

std::optional<Picture> LoadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  if (!in.read(reinterpret_cast<char*>(&file), sizeof file) || !in.read(reinterpret_cast<char*>(&info), sizeof info) ||
      file.bfType != 0x4D42 || info.biBitCount != 32 || info.biHeight >= 0) {
    return std::nullopt;
  }
  Picture picture{info.biWidth, -info.biHeight, {}, {}};
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // Reading starts at bfOffBits, so any gap after the headers is skipped; the loaded picture has
  // no mask.
  in.seekg(file.bfOffBits);
  if (!in.read(reinterpret_cast<char*>(picture.pixels.data()),
               static_cast<std::streamsize>(picture.pixels.size() * 4))) {
    return std::nullopt;
  }
  return picture;
}

double DifferingShare(const Picture& a, const Picture& b, int channelTolerance) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
  std::size_t differing = 0;
  std::size_t compared = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (!a.compared.empty() && a.compared[i] == 0) continue;
    ++compared;
    // Only a's mask is consulted. One channel past the tolerance is enough: with 24, 0x00808080
    // against 0x00809A80 differs by 26 in green and counts.
    for (int shift : {0, 8, 16}) {
      if (std::abs(Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift)) > channelTolerance) {
        ++differing;
        break;
      }
    }
  }
  // A fully masked picture rates 1, as if every pixel differed.
  return compared == 0 ? 1.0 : static_cast<double>(differing) / static_cast<double>(compared);
}

::testing::AssertionResult MatchesReference(const Picture& picture, const std::string& name, double allowedShare,
                                            const char* folder) {
  const std::string reference = ReferenceFolder(folder) + name + ".bmp";
  // Update mode writes the run's picture as the reference and succeeds without comparing.
  if (std::getenv("SONDRAL_UPDATE_REFERENCES")) {
    if (!SaveBmp(picture, reference)) return ::testing::AssertionFailure() << "cannot write " << reference;
    return ::testing::AssertionSuccess() << "reference written: " << reference;
  }
  const std::string actual = TempFolder() + name + ".actual.bmp";
  const std::optional<Picture> expected = LoadBmp(reference);
  if (!expected) {
    (void)SaveBmp(picture, actual);
    return ::testing::AssertionFailure() << "no reference " << reference << "; this run's picture: " << actual;
  }
  // The run's picture goes first, so its mask decides. For example, 150 differing pixels of 10000
  // compared give 0.015, which is over the default 0.01 and is reported as 1.5%.
  const double share = DifferingShare(picture, *expected);
  if (share > allowedShare) {
    (void)SaveBmp(picture, actual);
    return ::testing::AssertionFailure() << name << ": " << share * 100 << "% of the pixels differ from " << reference
                                         << "; this run's picture: " << actual;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sondral::pictures
