// The Quick Look window's window-free parts: what a plot shows, its axis marks, the spectrum across columns and
// the read-outs' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/level_columns.h"
#include "viewer/plot_ticks.h"
#include "viewer/quick_look_texts.h"
#include "viewer/view_range.h"
#include "viewer/wave_source.h"

namespace sondral {
namespace {

// Exercises the viewer's window-free helpers through worked numbers. It covers ViewRange's zoom
// and pan arithmetic with its clamping at both ends and at a closest zoom, and PlotTicks' choice
// of round steps and decimals. It also covers LevelColumns' reduction of spectrum bins to one
// point per column, and the caption and read-out strings built from a WavSample. Each
// parameterised suite pairs a case struct with a PrintTo that prints only its name, so gtest
// reports a failing case by name. Every test builds its own range or sample, and none share state.
// Here, zooming 0.5 about 0.25 of 1000 gives 500 items starting at 250 − 0.25 × 500 = 125.
TEST(ViewRange, ZoomKeepsThePositionUnderThePointer) {
  ViewRange range(1000);
  EXPECT_TRUE(range.ShowsAll());
  range.ZoomAbout(0.25, 0.5);  // position 250 stays a quarter across
  EXPECT_EQ(range.Count(), 500u);
  EXPECT_EQ(range.First(), 125u);
  EXPECT_DOUBLE_EQ(range.PositionAt(0.25), 250.0);
  // Zooming by 2 about the same anchor doubles 500 back to 1000 and moves First to 250 − 0.25 ×
  // 1000 = 0, so the whole sequence shows again.
  range.ZoomAbout(0.25, 2.0);  // and back out
  EXPECT_TRUE(range.ShowsAll());
}

// One zoom applied to the shared starting view [100, 300). anchor is the fraction across the plot
// that stays put, factor multiplies the count, and first and count are the expected result.
struct ZoomCase {
  const char* name;
  double anchor;
  double factor;
  std::size_t first;
  std::size_t count;
};

// gtest finds this overload by argument-dependent lookup and uses it when naming a case in its
// output.
void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class ViewRangeZoom : public ::testing::TestWithParam<ZoomCase> {};

// From [100, 300) of 1000, closest zoom 16.
TEST_P(ViewRangeZoom, StaysWithinTheSequence) {
  // The second argument is the closest zoom. In InToTheClosest, 200 × 0.001 would give a fraction
  // of an item, so Count stays at 16, centred on 200: first 200 − 8 = 192.
  ViewRange range(1000, 16);
  // 1000 × 0.2 = 200 items centred on position 500, so first is 500 − 100 = 400.
  range.ZoomAbout(0.5, 0.2);               // [400, 600)
  // The pan is measured from the first item passed in. 300 pixels on a 200-pixel plot of 200 items
  // moves 300 items, so 400 − 300 = 100.
  range.PanFrom(range.First(), 300, 200);  // 300 pixels right on 200: items 300 earlier
  // ASSERT rather than EXPECT: every case's expected numbers are worked from [100, 300), so
  // carrying on from another start would only add misleading failures.
  ASSERT_EQ(range.First(), 100u);
  range.ZoomAbout(GetParam().anchor, GetParam().factor);
  EXPECT_EQ(range.First(), GetParam().first);
  EXPECT_EQ(range.Count(), GetParam().count);
}

// OutAboutTheLeftEdge keeps 100 at the left and gives 200 × 3 = 600. OutPastTheStart would put
// first at 300 − 900 = −600, clamped to 0. OutPastTheEnd's 950 items from 100 would end at 1050,
// so first moves back to 50. Factor 0 leaves the view alone. Anchor 7 acts as 1, keeping 300 at
// the right: 100 items from 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewRangeZoom,
    ::testing::Values(ZoomCase{"InToTheClosest", 0.5, 0.001, 192, 16}, ZoomCase{"OutBeyondAll", 0.5, 100, 0, 1000},
                      ZoomCase{"OutAboutTheLeftEdge", 0.0, 3, 100, 600}, ZoomCase{"OutPastTheStart", 1.0, 4.5, 0, 900},
                      ZoomCase{"OutPastTheEnd", 0.0, 4.75, 50, 950}, ZoomCase{"NothingForNoFactor", 0.5, 0, 100, 200},
                      ZoomCase{"AnchorOutsideIsClamped", 7.0, 0.5, 200, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewRange, PanFollowsThePointerAndStopsAtTheEnds) {
  ViewRange range(1000);
  range.ZoomAbout(0.0, 0.1);   // [0, 100)
  range.PanFrom(0, -50, 100);  // dragged left by half the plot: half a view later
  EXPECT_EQ(range.First(), 50u);
  // A huge drag stops with the last view [900, 1000), since First is clamped to 1000 − 100.
  range.PanFrom(50, -100000, 100);
  EXPECT_EQ(range.First(), 900u);
  range.PanFrom(900, 100000, 100);
  EXPECT_EQ(range.First(), 0u);
  range.PanFrom(0, 10, 0);  // no plot: nothing moves
  EXPECT_EQ(range.First(), 0u);
  range.ShowAll();
  EXPECT_TRUE(range.ShowsAll());
}

TEST(ViewRange, ShortAndEmptySequences) {
  ViewRange few(5, 16);  // fewer than the closest zoom: always all of it
  // 5 × 0.1 would be half an item. The count stays at all 5 items.
  few.ZoomAbout(0.5, 0.1);
  EXPECT_EQ(few.Count(), 5u);
  // An empty sequence must survive zoom and pan with Count 0 and still count as showing all.
  ViewRange none(0);
  none.ZoomAbout(0.5, 0.5);
  none.PanFrom(0, 10, 100);
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_TRUE(none.ShowsAll());
}

// Keeps only the label text, so whole tick lists compare in one EXPECT_EQ. Values are checked in
// the next test.
std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
  std::vector<std::string> labels;
  for (const Tick& tick : ticks) labels.push_back(tick.label);
  return labels;
}

TEST(PlotTicks, RoundStepsAndTheirDecimals) {
  using Strings = std::vector<std::string>;
  // Over 0–2.829 with eight allowed, step 0.5 gives six ticks. The step's one decimal applies to
  // every label, 0.0 included.
  EXPECT_EQ(Labels(PlotTicks(0, 2.829, 8)), (Strings{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}));
  EXPECT_EQ(Labels(PlotTicks(0, 11583, 6)), (Strings{"0", "2000", "4000", "6000", "8000", "10000"}));
  // With five allowed, step 2000 would need six ticks, so the next round step, 5000, is taken.
  EXPECT_EQ(Labels(PlotTicks(0, 11583, 5)), (Strings{"0", "5000", "10000"}));
  // Ticks start at the first step multiple inside the range, so −20000 and not −40000.
  EXPECT_EQ(Labels(PlotTicks(-32768, 32767, 5)), (Strings{"-20000", "0", "20000"}));
  EXPECT_EQ(Labels(PlotTicks(-120, 0, 7)), (Strings{"-120", "-100", "-80", "-60", "-40", "-20", "0"}));
  // A step of 0.0002 carries four decimals on every label.
  EXPECT_EQ(Labels(PlotTicks(0.0012, 0.0019, 4)), (Strings{"0.0012", "0.0014", "0.0016", "0.0018"}));
  EXPECT_EQ(Labels(PlotTicks(-0.3, 0.3, 4)), (Strings{"-0.2", "0.0", "0.2"}));  // no "-0.0"
}

TEST(PlotTicks, NeverMoreThanAskedAndNoneForNoRange) {
  for (int asked = 2; asked <= 12; ++asked) {
    // Mixes round and non-round upper ends. 23166.0 / 2 is 11583, the non-round end used above.
    for (const double high : {1.0, 7.3, 99.0, 23166.0 / 2, 65535.0}) {
      const std::vector<Tick> ticks = PlotTicks(0, high, asked);
      EXPECT_LE(ticks.size(), static_cast<std::size_t>(asked)) << high;
      EXPECT_GE(ticks.size(), 2u) << high;
      for (const Tick& tick : ticks) EXPECT_TRUE(tick.value >= 0 && tick.value <= high) << tick.value;
    }
  }
  // An empty or reversed range yields no ticks at all.
  EXPECT_TRUE(PlotTicks(5, 5, 4).empty());
  EXPECT_TRUE(PlotTicks(5, 1, 4).empty());
}

TEST(LevelColumns, TakesTheStrongestBinOfEachColumn) {
  const std::vector<double> levels = {-90, -10, -80, -70, -3, -60, -50};  // 7 bins on 3 columns: 2, 2, 3
  const std::vector<LevelPoint> points = LevelColumns(levels, 3);
  ASSERT_EQ(points.size(), 3u);
  // Strongest means the highest dB value. Column 0 holds −90 and −10, column 1 holds −80 and −70,
  // and column 2 holds −3, −60 and −50.
  EXPECT_EQ(points[0].level, -10);
  EXPECT_EQ(points[1].level, -70);
  EXPECT_EQ(points[2].level, -3);
  EXPECT_EQ(points[2].column, 2u);
}

TEST(LevelColumns, FewerBinsThanColumnsArePoints) {
  const std::vector<double> levels = {-1, -2, -3};
  // Three bins on ten columns give one point per bin at columns 0, 3 and 6, which fit i × 10 / 3
  // rounded down.
  const std::vector<LevelPoint> points = LevelColumns(levels, 10);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].column, 3u);
  EXPECT_EQ(points[2].column, 6u);
  EXPECT_EQ(points[2].level, -3);
  // No bins or no columns give no points.
  EXPECT_TRUE(LevelColumns({}, 10).empty());
  EXPECT_TRUE(LevelColumns(levels, 0).empty());
}

TEST(QuickLookTexts, AreTheWindowsOwn) {
  // Only the name after the last backslash or slash is kept. A bare name is used whole.
  EXPECT_EQ(QuickLookCaption("C:\\WINDOWS\\TEMP\\Sondral.wav"), "Quick Look - Sondral.wav");
  EXPECT_EQ(QuickLookCaption("/tmp/run 1/a.wav"), "Quick Look - a.wav");
  EXPECT_EQ(QuickLookCaption("bare.wav"), "Quick Look - bare.wav");
  WavSample sample;
  sample.rateHz = 23166;
  sample.bitsPerSample = 16;
  // 65536 frames at 23166 Hz last 65536 / 23166 = 2.829 s to three decimals.
  sample.channels = {std::vector<std::int16_t>(65536)};
  EXPECT_EQ(SampleText(sample), "Rate 23166 Hz   Length 65536 (2.829 s)   16 bits");
  // A zero rate with no channels still formats, as 0 and 0.000 s.
  sample.rateHz = 0;
  sample.bitsPerSample = 8;
  sample.channels.clear();
  EXPECT_EQ(SampleText(sample), "Rate 0 Hz   Length 0 (0.000 s)   8 bits");
  // Time is shown with six decimals, rounded: 0.0123456 becomes 0.012346.
  EXPECT_EQ(TimeValueText(0.0123456, -1234), "Time 0.012346 s   Value -1234");
  EXPECT_EQ(FrequencyLevelText(1234.564, -23.456), "Frequency 1234.56 Hz   Level -23.46 dB");
  // The percent is done × 100 / total, so 2 of 5 gives 40. A zero total reads 0 %.
  EXPECT_EQ(ProgressText(2, 5), "Computing the spectrum... 40 %");
  EXPECT_EQ(ProgressText(0, 0), "Computing the spectrum... 0 %");
  EXPECT_EQ(ReadingText(3, 4), "Reading the file... 75 %");
  EXPECT_EQ(ReadingText(0, 0), "Reading the file... 0 %");
}

// One SampleText format over 48000 held frames at 48000 Hz. shown is the zero-based channel index,
// printed one-based.
struct SampleTextCase {
  const char* name;
  std::uint16_t bits;
  bool floatingPoint;
  std::size_t channels;
  std::size_t shown;
  std::uint64_t announcedFrames;  // of 48000 held
  const char* text;
};

void PrintTo(const SampleTextCase& c, std::ostream* out) { *out << c.name; }

class SampleTexts : public ::testing::TestWithParam<SampleTextCase> {};

TEST_P(SampleTexts, SayTheFormatTheChannelShownAndACut) {
  const SampleTextCase& c = GetParam();
  WavSample sample;
  sample.rateHz = 48000;
  sample.bitsPerSample = c.bits;
  sample.floatingPoint = c.floatingPoint;
  // Every channel holds 48000 values, so each case lasts 1.000 s whatever it announces.
  sample.channels.assign(c.channels, std::vector<std::int32_t>(48000));
  sample.announcedFrames = c.announcedFrames;
  EXPECT_EQ(SampleText(sample, c.shown), c.text);
}

// The "Channel n of m" part appears in the multi-channel cases and not for mono. The cut-short
// part appears where announcedFrames exceeds the 48000 held, as 96001 and 50000 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTexts,
    ::testing::Values(
        SampleTextCase{"MonoTwentyFour", 24, false, 1, 0, 48000, "Rate 48000 Hz   Length 48000 (1.000 s)   24 bits"},
        SampleTextCase{"MonoFloat", 32, true, 1, 0, 48000, "Rate 48000 Hz   Length 48000 (1.000 s)   32-bit float"},
        SampleTextCase{"StereoFirst", 32, false, 2, 0, 48000,
                       "Rate 48000 Hz   Length 48000 (1.000 s)   32 bits   Channel 1 of 2"},
        SampleTextCase{"FourChannelsThird", 24, false, 4, 2, 48000,
                       "Rate 48000 Hz   Length 48000 (1.000 s)   24 bits   Channel 3 of 4"},
        SampleTextCase{"CutShort", 32, true, 1, 0, 96001,
                       "Rate 48000 Hz   Length 48000 (1.000 s)   32-bit float   cut short: 48000 of 96001 samples"},
        SampleTextCase{"StereoCutShort", 24, false, 2, 1, 50000,
                       "Rate 48000 Hz   Length 48000 (1.000 s)   24 bits   Channel 2 of 2   cut short: 48000 of 50000 "
                       "samples"}),
    [](const auto& info) { return std::string(info.param.name); });

// nonNumbers holds one count per channel. shown picks the count SampleNotes reports, and
// damagedTailBytes drives the second note.
struct NotesCase {
  const char* name;
  std::vector<std::uint64_t> nonNumbers;  // of each channel
  std::size_t shown;
  std::uint64_t damagedTailBytes;
  const char* notes;
};

void PrintTo(const NotesCase& c, std::ostream* out) { *out << c.name; }

class SampleNoteTexts : public ::testing::TestWithParam<NotesCase> {};

TEST_P(SampleNoteTexts, SayWhatIsNoNumberInTheShownChannelAndWhatWasLeftOut) {
  const NotesCase& c = GetParam();
  WavSample sample;
  sample.rateHz = 48000;
  sample.bitsPerSample = 32;
  sample.floatingPoint = true;
  // One ten-float channel per nonNumbers entry, so each case's shown index lies inside the channel
  // list.
  sample.channels.assign(c.nonNumbers.size(), std::vector<float>(10));
  sample.nonNumbers = c.nonNumbers;
  sample.damagedTailBytes = c.damagedTailBytes;
  EXPECT_EQ(SampleNotes(sample, c.shown), c.notes);
}

// The singular and plural wordings differ for both notes. 3000000000 checks that a count past the
// signed 32-bit range prints whole. Two notes are joined by three spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleNoteTexts,
    ::testing::Values(
        NotesCase{"Nothing", {0}, 0, 0, ""},
        NotesCase{"OneNonNumber", {1}, 0, 0, "1 sample is not a number (shown as 0)"},
        NotesCase{"TwelveNonNumbers", {12}, 0, 0, "12 samples are not numbers (shown as 0)"},
        NotesCase{
            "OnlyTheShownChannelsCount", {7, 0, 3000000000}, 2, 0, "3000000000 samples are not numbers (shown as 0)"},
        NotesCase{"NoneInTheShownChannel", {0, 5}, 0, 0, ""},
        NotesCase{"OneDamagedByte", {0}, 0, 1, "1 damaged byte after the samples was left out"},
        NotesCase{"BothNotes",
                  {12, 1},
                  0,
                  11,
                  "12 samples are not numbers (shown as 0)   11 damaged bytes after the samples were "
                  "left out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickLookTexts, ThePointedSampleInItsOwnKind) {
  WavSample sample;
  sample.rateHz = 1000;
  sample.bitsPerSample = 24;
  // As the plot reads it: the format and the value through the sample's source.
  const auto pointed = [&](std::size_t channel, std::size_t index) {
    // Reads one channel of the sample as the plot does. Values(index, 1) fetches the single value
    // at index.
    const HeldChannel source(sample, channel);
    return SampleValueText(source.Format(), index, source.Values(index, 1).at(0));
  };
  // The 24-bit extremes print as plain integers. Index 1 at 1000 Hz is 0.001 s.
  sample.channels = {std::vector<std::int32_t>{0, -8388608}, std::vector<std::int32_t>{5, 8388607}};
  EXPECT_EQ(pointed(0, 1), "Time 0.001000 s   Value -8388608");
  EXPECT_EQ(pointed(1, 1), "Time 0.001000 s   Value 8388607");
  sample.bitsPerSample = 32;
  sample.floatingPoint = true;
  sample.channels = {std::vector<float>{0.0f, -0.5f, 0.1f, 0.099f, -5.3e-30f, 4e15f, 12345.678f}};
  EXPECT_EQ(pointed(0, 0), "Time 0.000000 s   Value 0.000000");
  EXPECT_EQ(pointed(0, 1), "Time 0.001000 s   Value -0.500000");
  // Six significant digits or more at any scale: fixed form down to 0.1, exponent form beyond.
  EXPECT_EQ(pointed(0, 2), "Time 0.002000 s   Value 0.100000");
  EXPECT_EQ(pointed(0, 3), "Time 0.003000 s   Value 9.900000e-02");
  EXPECT_EQ(pointed(0, 4), "Time 0.004000 s   Value -5.300000e-30");
  EXPECT_EQ(pointed(0, 5), "Time 0.005000 s   Value 4.000000e+15");
  // 12345.678f is stored as 12345.677734375, and the fixed form shows that float's own value to
  // six decimals.
  EXPECT_EQ(pointed(0, 6), "Time 0.006000 s   Value 12345.677734");
}

}  // namespace
}  // namespace sondral
