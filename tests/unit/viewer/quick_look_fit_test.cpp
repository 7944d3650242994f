/*
 * Runs QuickLookFit over a shown range of a sample and checks the fitted result, the
 * too-few-points text and the progress texts. The fit works in the background and reports through
 * the callback given to its constructor. The tests wait on that callback's note, as the window
 * does, before reading Result.
 */
#include "viewer/quick_look_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fitting/fit_texts.h"
#include "platform/threads.h"

namespace sondral {
namespace {

// One channel of `values` at 1000 Hz: before sample 100 a flat 7 that a fit of the range must not see, then
// 3·i − 50 over the next 200 samples.
template <typename T>
WavSample RampAfterJunk(std::uint16_t bits) {
  // Samples 0 to 99 hold 7; sample 100 + i holds 3·i − 50. For example, i = 0 gives −50 and i =
  // 199 gives 547, so the ramp fits even in int16.
  std::vector<T> values(300, T{7});
  for (std::size_t i = 0; i < 200; ++i) values[100 + i] = static_cast<T>(3.0 * static_cast<double>(i) - 50.0);
  WavSample sample;
  sample.rateHz = 1000;
  sample.bitsPerSample = bits;
  sample.channels.emplace_back(std::move(values));
  return sample;
}

// Waits for the fit's end as the window does: a note, then its state read.
class NoteCount {
 public:
  // The callback captures this, so the NoteCount must outlive the fit. It counts and wakes all
  // waiters under the same lock that WaitUntilDone holds.
  std::function<void()> Notify() {
    return [this] {
      LockHeld held(lock_);
      ++notes_;
      signal_.NotifyAll();
    };
  }
  // Reads the fit's done flag while holding the lock the note takes, and rechecks after every
  // wake.
  void WaitUntilDone(const QuickLookFit& fit) {
    LockHeld held(lock_);
    while (!fit.Current().done) signal_.Wait(lock_);
  }

 private:
  Lock lock_;
  Signal signal_;
  int notes_ = 0;
};

struct RangeCase {
  const char* name;
  WavSample sample;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class QuickLookFitRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(QuickLookFitRange, FitsTheShownRangeWithTimeFromItsFirstSample) {
  NoteCount notes;
  // The range starts at sample 100 and holds 200 samples. This matches shown = 200 and
  // startSeconds = 100 / 1000 Hz = 0.1, and keeps the flat 7s out of the fit.
  QuickLookFit fit(GetParam().sample, 0, 100, 200, {FitModel::Line}, 2, notes.Notify());
  notes.WaitUntilDone(fit);
  const FitResult& result = fit.Result();
  ASSERT_EQ(result.status, FitStatus::Fitted) << FitReadout(result);
  EXPECT_EQ(result.shown, 200u);
  EXPECT_DOUBLE_EQ(result.startSeconds, 0.1);
  // The second parameter is −50 because time counts from the range's first sample, where the ramp
  // starts at −50.
  EXPECT_NEAR(result.parameters[0], 3000.0, 1e-6);  // per second: 3 per sample at 1000 Hz
  EXPECT_NEAR(result.parameters[1], -50.0, 1e-9);
  EXPECT_EQ(FitReadout(result).rfind("Fit Line from 0.100 s: a = 3000", 0), 0u) << FitReadout(result);
}

// Runs the same ramp stored as 16-bit, 32-bit and float samples; the float case is given 32 bits
// per sample.
INSTANTIATE_TEST_SUITE_P(Types, QuickLookFitRange,
                         ::testing::Values(RangeCase{"Sixteen", RampAfterJunk<std::int16_t>(16)},
                                           RangeCase{"ThirtyTwo", RampAfterJunk<std::int32_t>(32)},
                                           RangeCase{"Float", RampAfterJunk<float>(32)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickLookFit, TooFewShownIsSaid) {
  NoteCount notes;
  const WavSample sample = RampAfterJunk<std::int16_t>(16);
  // A range of only 3 samples starting at 10; the readout states that Sine needs 5 points.
  QuickLookFit fit(sample, 0, 10, 3, {FitModel::Sine}, 1, notes.Notify());
  notes.WaitUntilDone(fit);
  EXPECT_EQ(FitReadout(fit.Result()), "Fit Sine: too few points (3 shown, 5 needed)");
}

TEST(QuickLookFit, ProgressTexts) {
  const FitKind sine{FitModel::Sine};
  EXPECT_EQ(FitProgressText(sine, {}), "Fitting Sine...");
  // 2 of 8 blocks gives 25 %. Pass 0 leaves the pass out of the text, while pass 3 with 4 of 10
  // blocks reads "pass 3, 40 %". Empty progress gives no percentage.
  EXPECT_EQ(FitProgressText(sine, {.pass = 0, .blocksDone = 2, .blocksTotal = 8}), "Fitting Sine... 25 %");
  EXPECT_EQ(FitProgressText({FitModel::Polynomial, 3}, {.pass = 3, .blocksDone = 4, .blocksTotal = 10}),
            "Fitting Polynomial 3... pass 3, 40 %");
}

}  // namespace
}  // namespace sondral
