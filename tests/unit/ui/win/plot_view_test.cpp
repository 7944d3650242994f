#include "ui/win/plot_view.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/test_host.h"
#include "tests/pictures/pixel_canvas.h"
#include "ui/win/plot_painter.h"

namespace sondral {
namespace {

using win::testing::Host;
using win::testing::magenta;
using win::testing::PixelCanvas;

// The view is 250 x 140 with these margins: the frame is {50, 20, 240, 120}, its interior {52, 22, 238, 118},
// 186 columns (x 52 to 237) and rows 22 (32767) to 117 (-32768) for 16-bit codes.
constexpr int viewWidth = 250;
constexpr int viewHeight = 140;
constexpr PlotMargins margins{50, 20, 10, 20};
constexpr int firstColumn = 52;
constexpr int lastColumn = 237;
constexpr int middle = 145;  // 93 columns in: half way across
// Where the trace's two levels lie: 117 - round((16384 + 32768) / 65535 × 95) and 117 - round(16384 / 65535 × 95).
constexpr int upperRow = 46;
constexpr int lowerRow = 93;

// One second at 1000 Hz, 16 bits: the first half at 16384, the second at -16384.
WavSample Steps() {
  WavSample sample;
  sample.rateHz = 1000;
  sample.bitsPerSample = 16;
  std::vector<std::int16_t> values(1000, 16384);
  std::fill(values.begin() + 500, values.end(), static_cast<std::int16_t>(-16384));
  sample.channels = {std::move(values)};
  sample.extremes = {{-16384, 16384}};
  return sample;
}

class PlotViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Host().created);
    ASSERT_TRUE(view_.Create(
        {.parent = Host().Handle(), .bounds = {0, 0, viewWidth, viewHeight}, .kind = kind_, .margins = margins}));
    view_.onPointerText = [this](const std::string& text) { pointerTexts_.push_back(text); };
    view_.onMarkerMoved = [this](double level) { levels_.push_back(level); };
    view_.onRightClick = [this](const PlotView::RightClick& click) { clicks_.push_back(click); };
  }
  void SendMouse(UINT message, int x, int y, WPARAM keys = 0) {
    ::SendMessageA(view_.Handle(), message, keys, MAKELPARAM(x, y));
  }
  // A wheel turn with the pointer at (x, y) of the view: the message carries the screen's coordinates.
  void SendWheel(int x, int y, int notches) {
    POINT screen{x, y};
    ::ClientToScreen(view_.Handle(), &screen);
    ::SendMessageA(view_.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)),
                   MAKELPARAM(screen.x, screen.y));
  }
  void Drag(int fromX, int fromY, int toX, int toY) {
    SendMouse(WM_LBUTTONDOWN, fromX, fromY, MK_LBUTTON);
    SendMouse(WM_MOUSEMOVE, toX, toY, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, toX, toY);
  }
  COLORREF Face() const { return view_.Background(); }

  PlotView::Kind kind_ = PlotView::Kind::Waveform;
  WavSample sample_ = Steps();
  HeldChannel source_{sample_, 0};
  PlotView view_;
  std::vector<std::string> pointerTexts_;
  std::vector<double> levels_;
  std::vector<PlotView::RightClick> clicks_;
};

TEST_F(PlotViewTest, PaintsTheTraceIntoABitmapWhereTheSamplesLie) {
  view_.SetSamples(&source_);
  PixelCanvas canvas(viewWidth, viewHeight);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  // One pixel per column: columns 0 to 92 hold samples 0 to 499, columns 93 to 185 samples 500 to 999.
  EXPECT_EQ(canvas.Count(waveColor), lastColumn - firstColumn + 1);
  for (const int x : {firstColumn + 1, 60, 144}) {
    EXPECT_EQ(canvas.At(x, upperRow), waveColor) << x;
    EXPECT_NE(canvas.At(x, lowerRow), waveColor) << x;
  }
  for (const int x : {145, 200, lastColumn}) {
    EXPECT_EQ(canvas.At(x, lowerRow), waveColor) << x;
    EXPECT_NE(canvas.At(x, upperRow), waveColor) << x;
  }
  EXPECT_EQ(canvas.At(100, 60), plotBackground);
  EXPECT_EQ(canvas.At(10, 60), Face()) << "the margins show the window's face";
  EXPECT_EQ(canvas.At(viewWidth - 1, viewHeight - 1), Face());
}

TEST_F(PlotViewTest, PaintsIntoAnyAreaOfAnyDcAsTheWindowDoes) {
  view_.SetSamples(&source_);
  PixelCanvas direct(viewWidth, viewHeight);
  view_.Paint(direct.Dc(), {0, 0, viewWidth, viewHeight});
  // The window's own paint, asked for as a transparent child would.
  PixelCanvas window(viewWidth, viewHeight);
  ::SendMessageA(view_.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(window.Dc()), PRF_CLIENT);
  // Away from the origin of a larger bitmap.
  PixelCanvas offset(viewWidth + 30, viewHeight + 40);
  view_.Paint(offset.Dc(), {20, 30, 20 + viewWidth, 30 + viewHeight});
  int differing = 0;
  for (int y = 0; y < viewHeight; ++y) {
    for (int x = 0; x < viewWidth; ++x) {
      differing += direct.At(x, y) != window.At(x, y) ? 1 : 0;
      differing += direct.At(x, y) != offset.At(x + 20, y + 30) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(offset.At(19, 100), magenta) << "nothing outside the area";
  EXPECT_EQ(offset.At(100, 29), magenta);
  EXPECT_EQ(offset.At(20, 30), Face());
  // The DC is left as it was: no font, pen or clipping of the plot's stays selected.
  PixelCanvas fresh(viewWidth, viewHeight);
  const HGDIOBJ font = ::GetCurrentObject(fresh.Dc(), OBJ_FONT);
  const HGDIOBJ pen = ::GetCurrentObject(fresh.Dc(), OBJ_PEN);
  view_.Paint(fresh.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(::GetCurrentObject(fresh.Dc(), OBJ_FONT), font);
  EXPECT_EQ(::GetCurrentObject(fresh.Dc(), OBJ_PEN), pen);
  RECT clip{};
  EXPECT_EQ(::GetClipBox(fresh.Dc(), &clip), SIMPLEREGION);
  EXPECT_EQ(clip.right - clip.left, viewWidth);
}

TEST_F(PlotViewTest, PaintsIntoAMetafile) {
  view_.SetSamples(&source_);
  const HDC reference = ::GetDC(nullptr);
  // The picture's frame in 0.01 mm, so that playing it back into the same pixels does not scale it.
  const RECT frame{
      0, 0, ::MulDiv(viewWidth, ::GetDeviceCaps(reference, HORZSIZE) * 100, ::GetDeviceCaps(reference, HORZRES)),
      ::MulDiv(viewHeight, ::GetDeviceCaps(reference, VERTSIZE) * 100, ::GetDeviceCaps(reference, VERTRES))};
  const HDC recording = ::CreateEnhMetaFileA(reference, nullptr, &frame, nullptr);
  ::ReleaseDC(nullptr, reference);
  ASSERT_NE(recording, nullptr);
  view_.Paint(recording, {0, 0, viewWidth, viewHeight});
  const HENHMETAFILE metafile = ::CloseEnhMetaFile(recording);
  ASSERT_NE(metafile, nullptr);
  PixelCanvas played(viewWidth, viewHeight);
  const RECT whole{0, 0, viewWidth, viewHeight};
  EXPECT_TRUE(::PlayEnhMetaFile(played.Dc(), metafile, &whole));
  ::DeleteEnhMetaFile(metafile);
  // The trace's two levels, give or take a pixel of the playback's rounding.
  const auto traceNear = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (played.At(x + dx, y + dy) == waveColor) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(traceNear(80, upperRow));
  EXPECT_TRUE(traceNear(200, lowerRow));
  EXPECT_FALSE(traceNear(80, lowerRow));
  EXPECT_FALSE(traceNear(200, upperRow));
  EXPECT_EQ(played.At(10, 60), Face());
}

TEST_F(PlotViewTest, WithoutSamplesAWaveformViewShowsOnlyItsFace) {
  PixelCanvas canvas(viewWidth, viewHeight);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.Count(Face()), viewWidth * viewHeight);
  SendMouse(WM_MOUSEMOVE, middle, 70);
  ASSERT_EQ(pointerTexts_.size(), 1u);
  EXPECT_EQ(pointerTexts_.back(), "") << "nothing to read out";
}

TEST_F(PlotViewTest, TheWheelZoomsAboutThePointer) {
  view_.SetSamples(&source_);
  SendWheel(middle, 70, 1);  // position 500 stays half way across
  EXPECT_EQ(view_.Range().First(), 100u);
  EXPECT_EQ(view_.Range().Count(), 800u);
  SendWheel(firstColumn, 70, -1);  // back out about the left edge
  EXPECT_EQ(view_.Range().First(), 0u);
  EXPECT_EQ(view_.Range().Count(), 1000u);
  SendWheel(firstColumn, 70, 2);  // 0.8 × 0.8 about the left edge: position 0 stays at the left
  EXPECT_EQ(view_.Range().First(), 0u);
  EXPECT_EQ(view_.Range().Count(), 640u);
  SendWheel(20, 70, 1);  // on the value labels, off the plot: nothing
  SendWheel(middle, 130, 1);
  EXPECT_EQ(view_.Range().Count(), 640u);
}

// As a form passes on the wheel it gets with the focus: to the view under the pointer, and only to that one.
TEST_F(PlotViewTest, AParentPassesTheWheelToTheViewUnderThePointer) {
  PlotView below;
  ASSERT_TRUE(below.Create({.parent = Host().Handle(),
                            .bounds = {0, viewHeight, viewWidth, 2 * viewHeight},
                            .kind = PlotView::Kind::Waveform,
                            .margins = margins}));
  view_.SetSamples(&source_);
  below.SetSamples(&source_);
  POINT screen{middle, 70};
  ::ClientToScreen(below.Handle(), &screen);
  EXPECT_TRUE(win::PassWheelTo({&view_, &below}, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y)));
  EXPECT_EQ(below.Range().Count(), 800u);
  EXPECT_TRUE(view_.Range().ShowsAll());
  POINT outside{viewWidth + 20, 10};
  ::ClientToScreen(Host().Handle(), &outside);
  EXPECT_FALSE(win::PassWheelTo({&view_, &below}, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(outside.x, outside.y)));
  EXPECT_TRUE(view_.Range().ShowsAll());
  EXPECT_EQ(below.Range().Count(), 800u);
}

TEST_F(PlotViewTest, ADragPansAndZoomedInPaintsFewerSamples) {
  view_.SetSamples(&source_);
  for (int i = 0; i < 3; ++i) view_.ZoomIn();  // about the middle: 512 samples from 244
  ASSERT_EQ(view_.Range().First(), 244u);
  ASSERT_EQ(view_.Range().Count(), 512u);
  SendMouse(WM_LBUTTONDOWN, middle, 70, MK_LBUTTON);
  EXPECT_EQ(::GetCapture(), view_.Handle());
  SendMouse(WM_MOUSEMOVE, middle - 31, 70, MK_LBUTTON);  // a sixth of the plot left: 85.3 samples later
  EXPECT_EQ(view_.Range().First(), 329u);
  SendMouse(WM_LBUTTONUP, middle - 31, 70);
  EXPECT_EQ(::GetCapture(), nullptr);
  SendMouse(WM_MOUSEMOVE, middle - 90, 70);  // no button: no pan
  EXPECT_EQ(view_.Range().First(), 329u);
  // Samples 329 to 840 across 186 columns: the step from 16384 to -16384 at sample 500 lies in column 62.
  PixelCanvas canvas(viewWidth, viewHeight);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.At(firstColumn + 61, upperRow), waveColor);
  EXPECT_EQ(canvas.At(firstColumn + 63, lowerRow), waveColor);
  EXPECT_EQ(canvas.At(firstColumn + 63, upperRow), plotBackground);
  Drag(20, 70, 120, 70);  // from the labels, off the plot: nothing
  EXPECT_EQ(view_.Range().First(), 329u);
  view_.ShowAll();
  EXPECT_TRUE(view_.Range().ShowsAll());
}

TEST_F(PlotViewTest, ReadsOutTheSampleUnderThePointer) {
  view_.SetSamples(&source_);
  SendMouse(WM_MOUSEMOVE, middle, 70);  // position 500
  SendMouse(WM_MOUSEMOVE, firstColumn, 70);
  SendMouse(WM_MOUSEMOVE, 20, 70);  // off the plot
  EXPECT_EQ(pointerTexts_,
            (std::vector<std::string>{"Time 0.500000 s   Value -16384", "Time 0.000000 s   Value 16384", ""}));
}

TEST_F(PlotViewTest, RaisesTheRightClickToItsOwner) {
  view_.SetSamples(&source_);
  SendMouse(WM_RBUTTONUP, middle, 70);
  SendMouse(WM_RBUTTONUP, 20, 70);
  ASSERT_EQ(clicks_.size(), 2u);
  POINT expected{middle, 70};
  ::ClientToScreen(view_.Handle(), &expected);
  EXPECT_EQ(clicks_[0].screen.x, expected.x);
  EXPECT_EQ(clicks_[0].screen.y, expected.y);
  EXPECT_TRUE(clicks_[0].onPlot);
  EXPECT_FALSE(clicks_[1].onPlot) << "on the labels";
}

// The marker at 0 lies on row 69 (117 - round(32768 / 65535 × 95)).
TEST_F(PlotViewTest, TheMarkerIsOffUntilShownThenDraggedToALevel) {
  view_.SetSamples(&source_);
  view_.ZoomIn();
  PixelCanvas canvas(viewWidth, viewHeight);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.Count(markerColor), 0);
  Drag(middle, 70, middle - 20, upperRow);  // without a marker a press on its row pans
  EXPECT_TRUE(levels_.empty());
  EXPECT_NE(view_.Range().First(), 100u);
  view_.ShowAll();

  view_.SetMarker(0.0);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.At(100, 69), markerColor);
  EXPECT_EQ(canvas.At(firstColumn - 3, 69), Face()) << "across the interior only";
  EXPECT_EQ(canvas.Count(markerColor), lastColumn - firstColumn + 1);
  SendMouse(WM_MOUSEMOVE, 100, 71);  // within its grip
  EXPECT_EQ(view_.cursor, win::CursorShape::UpDown);
  SendMouse(WM_MOUSEMOVE, 100, 80);
  EXPECT_EQ(view_.cursor, win::CursorShape::Default);

  Drag(100, 71, 100, upperRow);
  // Row 46: -32768 + (117 - 46) / 95 × 65535.
  ASSERT_EQ(levels_.size(), 1u);
  EXPECT_NEAR(levels_[0], -32768 + 71.0 / 95 * 65535, 1e-6);
  EXPECT_EQ(view_.Marker(), levels_[0]);
  EXPECT_TRUE(view_.Range().ShowsAll()) << "a marker drag does not pan";
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.At(200, upperRow), markerColor) << "drawn over the trace";
  EXPECT_NE(canvas.At(200, 69), markerColor) << "gone from where it was";

  Drag(100, upperRow, 100, 5);  // above the plot: its top, 32767
  ASSERT_EQ(levels_.size(), 2u);
  EXPECT_EQ(levels_[1], 32767);
  view_.SetMarker(std::nullopt);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.Count(markerColor), 0);
}

class SpectrumViewTest : public PlotViewTest {
 protected:
  SpectrumViewTest() { kind_ = PlotView::Kind::Spectrum; }
};

// The dB axis: -120 on row 117, 0 on row 22; -60 dB on row 117 - round(47.5) = 69.
TEST_F(SpectrumViewTest, ShowsTheNoteUntilItHasASpectrumThenItsLevels) {
  view_.SetNote("Computing");
  PixelCanvas canvas(viewWidth, viewHeight);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.Count(spectrumColor), 0);
  int text = 0;  // the note's letters, in the middle of the interior
  for (int y = 60; y < 80; ++y) {
    for (int x = 110; x < 180; ++x) text += canvas.At(x, y) == ::GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
  }
  EXPECT_GT(text, 20);

  Spectrum spectrum;
  spectrum.binHz = 10;
  spectrum.levelDb.assign(186, -60.0);
  spectrum.levelDb[93] = 0;
  view_.SetSpectrum(&spectrum);
  view_.Paint(canvas.Dc(), {0, 0, viewWidth, viewHeight});
  EXPECT_EQ(canvas.At(100, 69), spectrumColor);
  EXPECT_EQ(canvas.At(200, 69), spectrumColor);
  EXPECT_NE(canvas.At(100, 68), spectrumColor);
  EXPECT_EQ(canvas.At(middle, 22), spectrumColor) << "the peak at bin 93 reaches the top";
  SendMouse(WM_MOUSEMOVE, middle, 50);
  ASSERT_FALSE(pointerTexts_.empty());
  EXPECT_EQ(pointerTexts_.back(), "Frequency 930.00 Hz   Level 0.00 dB");
  view_.SetSpectrum(nullptr);
  SendMouse(WM_MOUSEMOVE, middle, 50);
  EXPECT_EQ(pointerTexts_.back(), "");
}

}  // namespace
}  // namespace sondral
