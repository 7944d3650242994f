// The three numeric fields: typing, stepping, limits, messages and the frequency rules.
#include <gtest/gtest.h>

#include "tests/fakes/recording_message_boxes.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

class NumericFields : public ::testing::Test {
 protected:
  // Every test starts from these three texts, and the messages they may raise are cleared so each
  // test counts only its own.
  NumericFields() {
    bar.SetFieldText(NumericField::Frequency, "830000");
    bar.SetFieldText(NumericField::SampleSize, "65536");
    bar.SetFieldText(NumericField::Averaging, "6");
    messages.shown.clear();
  }
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  // Declared after values and messages, both of which the model is given, so both exist before it
  // is built.
  BarModel bar{values, messages};
};

// Compared exactly with what is shown, leading space and doubled spaces included.
constexpr char sizeMessage[] = " The Sample Size Must be Between 1 and 16777216";
constexpr char averagingMessage[] = " The Averaging Must be Between 1 and 32";
constexpr char frequencyMessage[] = " The  Sampling Frequency  Must be Between 1 and 10,000,000 Hz";

TEST_F(NumericFields, TypedTextIsValidatedIntoTheParameter) {
  // Out-of-range text is clamped to the nearest limit, written back into the field and told once.
  // "0" and "abc" keep their text and silently leave the value at 65536. "12abc" takes its leading
  // digits. 4294967297 (2^32 + 1) clamps to the top rather than wrapping to 1.
  const struct {
    NumericField field;
    const char* typed;
    const char* textAfter;
    std::int32_t valueAfter;
    const char* message;  // nullptr: none
  } cases[] = {
      {NumericField::SampleSize, "-5", "1", 1, sizeMessage},
      {NumericField::SampleSize, "0", "0", 65536, nullptr},
      {NumericField::SampleSize, "abc", "abc", 65536, nullptr},
      {NumericField::SampleSize, "12abc", "12abc", 12, nullptr},
      {NumericField::SampleSize, "16777217", "16777216", 16777216, sizeMessage},
      {NumericField::SampleSize, "4294967297", "16777216", 16777216, sizeMessage},
      {NumericField::SampleSize, "63", "63", 63, nullptr},
      {NumericField::Averaging, "33", "32", 32, averagingMessage},
      {NumericField::Averaging, "-1", "1", 1, averagingMessage},
      {NumericField::Frequency, "10000001", "10000000", 10000000, frequencyMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh model per case keeps one case's clamp or message out of the next. Setting 65536
    // first gives the value that unparsed text leaves in place.
    ProcessValues fresh;
    testing::RecordingMessageBoxes shown;
    BarModel model(fresh, shown);
    model.SetFieldText(NumericField::SampleSize, "65536");
    model.SetFieldText(c.field, c.typed);
    EXPECT_EQ(model.FieldText(c.field), c.textAfter);
    const std::int32_t value = c.field == NumericField::SampleSize  ? fresh.sampleSize
                               : c.field == NumericField::Averaging ? fresh.averaging
                                                                    : fresh.samplingFrequency;
    EXPECT_EQ(value, c.valueAfter);
    EXPECT_EQ(shown.shown, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// Up to seven nines (9999999) the text stays under 16777216 and passes silently; the eighth makes
// 99999999, which is clamped and told once.
TEST_F(NumericFields, TypingDigitByDigitWarnsAtTheEighthDigit) {
  std::string typed;
  for (int digit = 1; digit <= 8; ++digit) {
    typed += '9';
    bar.SetFieldText(NumericField::SampleSize, typed);
    EXPECT_EQ(messages.shown.size(), digit < 8 ? 0u : 1u) << digit;
  }
  EXPECT_EQ(bar.FieldText(NumericField::SampleSize), "16777216");
}

TEST_F(NumericFields, SteppingTheSampleSizeHalvesAndDoublesWithinItsLimits) {
  // Left halves and Right doubles only while the result stays within 32 to 16777216; otherwise the
  // text stays. For example, 63 would give 31 and 10000001 would pass the top. Middle does
  // nothing, and 100 halves to 50.
  const struct {
    const char* start;
    MouseButton button;
    const char* after;
  } cases[] = {
      {"64", MouseButton::Left, "32"},
      {"32", MouseButton::Left, "32"},
      {"63", MouseButton::Left, "63"},
      {"8388608", MouseButton::Right, "16777216"},
      {"16777216", MouseButton::Right, "16777216"},
      {"10000001", MouseButton::Right, "10000001"},
      {"65536", MouseButton::Middle, "65536"},
      {"100", MouseButton::Left, "50"},
  };
  for (const auto& c : cases) {
    bar.SetFieldText(NumericField::SampleSize, c.start);
    bar.StepSampleSize(c.button);
    EXPECT_EQ(bar.FieldText(NumericField::SampleSize), c.after) << c.start;
  }
}

TEST_F(NumericFields, SteppingTheAveragingStaysWithinOneTo32AndMovesTheFrequency) {
  bar.SetFieldText(NumericField::Averaging, "1");
  // At 1 a Left step, and at 32 a Right step, leave the averaging where it is, with no message.
  bar.StepAveraging(MouseButton::Left);
  EXPECT_EQ(values.averaging, 1);
  bar.SetFieldText(NumericField::Averaging, "32");
  bar.StepAveraging(MouseButton::Right);
  EXPECT_EQ(values.averaging, 32);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "4343");
  bar.StepAveraging(MouseButton::Left);
  EXPECT_EQ(bar.FieldText(NumericField::Averaging), "31");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NumericFields, TheFrequencyFollowsTheResolutionAndTheAveraging) {
  // At 16 bits the frequency falls as the averaging rises (7 gives 19857, 9 gives 15444, 32 gives
  // 4343), and the parameter follows the text. At 8 bits it shows 830000 whatever the averaging.
  bar.SetFieldText(NumericField::Averaging, "7");
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "19857");
  EXPECT_EQ(values.samplingFrequency, 19857);
  bar.ClickMenuItem(MenuItem::Bit8);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "830000");
  bar.SetFieldText(NumericField::Averaging, "9");
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "830000");
  bar.ClickMenuItem(MenuItem::Bit16);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "15444");
}

// The rate a converter's run records with (run_test.cpp follows it into the WAV header).
TEST_F(NumericFields, TheHeaderRateIsTheFrequencyOrItsThousandthAboveOneMegahertz) {
  // Above one megahertz the rate is the frequency's thousandth, truncated: 2000000 gives 2000 and
  // 1000001 gives 1000. Exactly 1000000 is not above and stays as it is.
  const struct {
    const char* frequency;
    std::int32_t sampleRate;
  } cases[] = {{"2000000", 2000}, {"1000000", 1000000}, {"1000001", 1000}, {"23166", 23166}};
  for (const auto& c : cases) {
    bar.SetFieldText(NumericField::Frequency, c.frequency);
    EXPECT_EQ(bar.ChosenSource().rateHz, c.sampleRate) << c.frequency;
  }
}

// The process's header is the last run's: no field, step or menu choice writes it.
TEST_F(NumericFields, TheFieldsAndTheResolutionLeaveTheProcessHeaderToTheRun) {
  // Each kind of change is made at least once, a sound card choice included, before the header is
  // compared byte for byte with the initial one.
  bar.SetFieldText(NumericField::Frequency, "2000000");
  bar.StepAveraging(MouseButton::Right);
  bar.ClickMenuItem(MenuItem::Bit8);
  bar.ClickMenuItem(MenuItem::SoundCard);
  bar.StepFrequency(MouseButton::Left);
  bar.SetSoundCard(1, 96000);
  bar.ClickMenuItem(MenuItem::Bit16);
  EXPECT_EQ(WaveHeaderBytes(values.waveHeader), WaveHeaderBytes(InitialWaveHeader()));
}

}  // namespace
}  // namespace sondral
