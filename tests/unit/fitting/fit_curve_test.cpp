/*
 * Fits curves with FitCurve and checks the results against a fixture of scipy fits, and against
 * itself with different worker counts and sample types. It also tests stops and out-of-memory
 * throws raised from the progress callback, inputs that must fail, and the exact texts FitReadout
 * and FitCopyText produce. ParseReference reads the fixture text into Reference records, and
 * MakeSample rebuilds each sample, which is checked against its FNV-1a hash. SamplesOf wraps the
 * sample as FitSamples. Several tests pick fixture cases by index, so the fixture's case order is
 * part of the tests.
 */
#include "fitting/fit_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "fitting/fit_blocks.h"
#include "fitting/fit_texts.h"
#include "simulator/simulated_device.h"

#include "tests/fakes/sample_hash.h"

namespace sondral {
namespace {

// scipy.optimize.curve_fit's fits of the samples each case names, made by tests/reference/make_fit_fixture.py.
const char* const fitReference =
#include "tests/reference/fit_reference.inc"
    ;

// One fixture case: the sample's recipe, hash and rate, plus scipy's parameters, standard errors,
// R^2 and RMS residual, all in the model's parameter order.
struct Reference {
  std::string name;
  FitKind kind;
  double rateHz = 0;
  std::size_t count = 0;
  std::uint32_t fnv = 0;
  std::string made;  // "converter", or the noise amplitude, the seed and the curve's parameters
  std::vector<double> parameters, errors;
  double rSquared = 0, rms = 0;
};

// Reads whitespace-separated numbers up to the first token that does not parse; an empty line
// gives an empty vector.
std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> numbers;
  for (double value = 0; in >> value;) numbers.push_back(value);
  return numbers;
}

// map::at throws std::out_of_range for a model name that is not listed.
FitKind KindNamed(const std::string& model, int degree) {
  const std::map<std::string, FitModel> models = {{"line", FitModel::Line},
                                                  {"polynomial", FitModel::Polynomial},
                                                  {"exponential", FitModel::Exponential},
                                                  {"gaussian", FitModel::Gaussian},
                                                  {"sine", FitModel::Sine},
                                                  {"damped_sine", FitModel::DampedSine}};
  return FitKind{models.at(model), degree};
}

// Each case is a header line starting with "case ", followed by four lines in a fixed order:
// recipe, parameters, errors and fit figures. The header alternates labels with values, so each
// read into word skips a label, and the fnv field is hexadecimal. Lines outside a case are
// skipped, but the four lines after a header are taken as they come.
std::vector<Reference> ParseReference() {
  std::vector<Reference> references;
  std::istringstream in(fitReference);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("case ", 0) != 0) continue;
    Reference r;
    std::istringstream head(line);
    std::string word, model, fnv;
    int degree = 0;
    head >> word >> r.name >> word >> model >> word >> degree >> word >> r.rateHz >> word >> r.count >> word >> fnv;
    r.kind = KindNamed(model, degree);
    r.fnv = static_cast<std::uint32_t>(std::stoul(fnv, nullptr, 16));
    std::string parameters, errors, fit;
    std::getline(in, r.made);
    std::getline(in, parameters);
    std::getline(in, errors);
    std::getline(in, fit);
    // Each of these lines starts with a label of fixed width, which is cut off by character count
    // before the numbers are read.
    r.made = r.made.substr(5);
    r.parameters = Numbers(parameters.substr(11));
    r.errors = Numbers(errors.substr(7));
    std::istringstream figures(fit);
    figures >> word >> r.rSquared >> word >> r.rms;
    references.push_back(r);
  }
  return references;
}

std::int16_t Rounded16(double value) {
  return static_cast<std::int16_t>(std::clamp<long>(std::lround(value), -32768, 32767));
}

// The sample a fixture line names, made as the fixture's script makes it.
std::vector<std::int16_t> MakeSample(const Reference& r) {
  std::vector<std::int16_t> values(r.count);
  // Converter samples come from the simulator's code sequence, shifted by 512 and multiplied by
  // 64.
  if (r.made == "converter") {
    for (std::size_t k = 0; k < r.count; ++k) {
      values[k] = static_cast<std::int16_t>((sim::Code16(static_cast<std::uint32_t>(k)) - 512) * 64);
    }
    return values;
  }
  // The recipe is the noise amplitude, the seed, and then the curve's parameters in the model's
  // order.
  const std::vector<double> made = Numbers(r.made);
  const double amplitude = made[0];
  auto state = static_cast<std::uint32_t>(made[1]);
  const std::vector<double> curve(made.begin() + 2, made.end());
  const double step = 1.0 / r.rateHz;
  for (std::size_t i = 0; i < r.count; ++i) {
    // The xorshift32 step with shifts 13, 17 and 5. Its top 16 bits become noise in [-amplitude,
    // amplitude): 0 gives exactly minus the amplitude, and 65535 gives 32767/32768 of it.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double noise = amplitude * ((static_cast<double>(state >> 16) - 32768) / 32768.0);
    // Sample i lies at i / rateHz seconds, and the curve plus noise is rounded and clamped to 16
    // bits.
    values[i] = Rounded16(CurveAt(r.kind, curve, static_cast<double>(i) * step) + noise);
  }
  return values;
}

// The span only views values, so the vector must outlive every fit made from these samples.
FitSamples SamplesOf(const std::vector<std::int16_t>& values, double rateHz, double startSeconds = 0) {
  FitSamples samples;
  samples.values = std::span<const std::int16_t>(values);
  samples.rateHz = rateHz;
  samples.startSeconds = startSeconds;
  return samples;
}

// Three significant digits for the figures recorded as test properties.
std::string Short(double value) {
  std::ostringstream text;
  text << std::setprecision(3) << value;
  return text.str();
}

class FitAgainstScipy : public ::testing::TestWithParam<Reference> {};

// scipy started from the parameters that made the sample, we from our own start: parameters within 1e-6 relative
// or 1e-3 of their standard error, standard errors within 1 %, and the same bits on one worker as on three.
TEST_P(FitAgainstScipy, ParametersAndErrorsAgree) {
  const Reference& r = GetParam();
  const std::vector<std::int16_t> values = MakeSample(r);
  // A different sample would make the comparison with scipy meaningless, so the test stops here.
  ASSERT_EQ(testing::Fnv1a(values), r.fnv) << "the sample is not the one the fixture was made from";

  const FitResult fit = FitCurve(r.kind, SamplesOf(values, r.rateHz), FitOptions{3});
  ASSERT_EQ(fit.status, FitStatus::Fitted) << FitReadout(fit);
  ASSERT_EQ(fit.parameters.size(), r.parameters.size());
  double worstParameter = 0;  // in standard errors
  double worstError = 0;      // relative
  for (std::size_t k = 0; k < r.parameters.size(); ++k) {
    const double difference = std::fabs(fit.parameters[k] - r.parameters[k]);
    EXPECT_TRUE(difference <= 1e-6 * std::fabs(r.parameters[k]) || difference <= 1e-3 * r.errors[k])
        << ParameterName(r.kind, k) << " = " << fit.parameters[k] << ", scipy " << r.parameters[k];
    EXPECT_NEAR(fit.standardErrors[k], r.errors[k], 0.01 * r.errors[k]) << ParameterName(r.kind, k);
    // The worst cases are recorded rather than checked, so the report shows how much margin is
    // left under the limits.
    worstParameter = std::max(worstParameter, difference / r.errors[k]);
    worstError = std::max(worstError, std::fabs(fit.standardErrors[k] / r.errors[k] - 1));
  }
  // R^2 is compared with an absolute tolerance, the RMS residual with one relative to its own
  // size.
  EXPECT_NEAR(fit.rSquared, r.rSquared, 1e-9);
  EXPECT_NEAR(fit.rmsResidual, r.rms, 1e-9 * r.rms);
  RecordProperty("worst_parameter_in_errors", Short(worstParameter));
  RecordProperty("worst_error_relative", Short(worstError));

  const FitResult alone = FitCurve(r.kind, SamplesOf(values, r.rateHz), FitOptions{1});
  // Exact equality: spreading the blocks over workers must not change any floating-point sum that
  // reaches the result.
  EXPECT_EQ(alone.parameters, fit.parameters);
  EXPECT_EQ(alone.standardErrors, fit.standardErrors);
}

// Each case is named after its fixture name, which gtest accepts only if it is unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, FitAgainstScipy, ::testing::ValuesIn(ParseReference()),
                         [](const auto& info) { return info.param.name; });

TEST(FitCurve, DoublesAndScaledIntegersGiveTheSameFit) {
  // A scale of 0.5 on the integers must give, bit for bit, the fit of the halved values as
  // doubles, and half of scipy's amplitude.
  const Reference r = ParseReference().at(7);  // the sine
  const std::vector<std::int16_t> values = MakeSample(r);
  std::vector<double> halves(values.size());
  std::transform(values.begin(), values.end(), halves.begin(), [](std::int16_t v) { return 0.5 * v; });
  FitSamples scaled = SamplesOf(values, r.rateHz);
  scaled.scale = 0.5;
  FitSamples doubles;
  doubles.values = std::span<const double>(halves);
  doubles.rateHz = r.rateHz;
  const FitResult fromIntegers = FitCurve(r.kind, scaled, FitOptions{2});
  const FitResult fromDoubles = FitCurve(r.kind, doubles, FitOptions{2});
  ASSERT_EQ(fromIntegers.status, FitStatus::Fitted);
  EXPECT_EQ(fromIntegers.parameters, fromDoubles.parameters);
  EXPECT_NEAR(fromIntegers.parameters[0], r.parameters[0] / 2, 1e-6 * r.parameters[0]);
}

TEST(FitCurve, TimeStartsAtTheFirstShownSample) {
  const Reference r = ParseReference().at(6);  // the Gaussian
  const std::vector<std::int16_t> values = MakeSample(r);
  // The first sample sits at 1234.5 s, yet mu matches the fixture, so mu is measured from the
  // first shown sample; endSeconds adds (count - 1) / rateHz to the start.
  const FitResult fit = FitCurve(r.kind, SamplesOf(values, r.rateHz, 1234.5), FitOptions{2});
  ASSERT_EQ(fit.status, FitStatus::Fitted);
  EXPECT_NEAR(fit.parameters[1], r.parameters[1], 1e-3 * r.errors[1]);
  EXPECT_DOUBLE_EQ(fit.endSeconds, 1234.5 + static_cast<double>(r.count - 1) / r.rateHz);
  // At the peak's time the Gaussian term equals a, so the fitted value there is a + c.
  EXPECT_NEAR(FittedValueAt(fit, 1234.5 + fit.parameters[1]), fit.parameters[0] + fit.parameters[3], 1e-9);
}

TEST(FitCurve, StopEndsTheFitAndProgressCountsBlocks) {
  // Each pass over the long sine has 16 blocks, as the callback's check on total requires.
  const Reference r = ParseReference().at(8);  // the long sine: 16 blocks a pass
  const std::vector<std::int16_t> values = MakeSample(r);
  FitProgress progress;
  std::size_t calls = 0;
  progress.onBlockDone = [&](std::size_t pass, std::size_t done, std::size_t total) {
    ++calls;
    EXPECT_EQ(total, 16u);
    EXPECT_LE(done, total);
    if (pass == 2 && done == 3) progress.stop = true;
  };
  // 16 + 48 + 16 + 3 = 83 calls, the last of them the one that sets stop, and a stopped fit gives
  // an empty readout.
  const FitResult fit = FitCurve(r.kind, SamplesOf(values, r.rateHz), FitOptions{1, &progress});
  EXPECT_EQ(fit.status, FitStatus::Stopped);
  EXPECT_EQ(FitReadout(fit), "");
  // the range's figures and the start's three sweeps (the mean, the phase's chunks, the linear part), the start's
  // evaluation, part of the next
  EXPECT_EQ(calls, 16u + 3 * 16u + 16u + 3u);
}

// A stop after any block of the range's figures or of the starting values' sweeps ends the fit before another
// block is done, for every nonlinear model (a stop in the start once waited for sweeps over the whole range).
TEST(FitCurve, StopDuringTheStartEndsItWithinOneBlock) {
  const Reference r = ParseReference().at(7);
  std::vector<std::int16_t> values = MakeSample(r);
  // fitBlockLength + 1000 samples make two blocks a pass, which keeps the start short but still
  // splits it into several blocks to stop after.
  values.resize(fitBlockLength + 1000);  // 2 blocks a pass
  for (const FitModel model : {FitModel::Exponential, FitModel::Gaussian, FitModel::Sine, FitModel::DampedSine}) {
    std::size_t startBlocks = 0;  // pass 0's blocks of a fit left to run
    {
      FitProgress progress;
      // This first run only counts pass 0's blocks, the ones a stop in the start can land on, and
      // it stops at the first block of any later pass.
      progress.onBlockDone = [&](std::size_t pass, std::size_t, std::size_t) {
        startBlocks += pass == 0 ? 1 : 0;
        if (pass > 0) progress.stop = true;
      };
      static_cast<void>(FitCurve({model}, SamplesOf(values, r.rateHz), FitOptions{1, &progress}));
    }
    ASSERT_GT(startBlocks, 2u + 2u) << FitModelName({model}) << ": the start's sweeps are reported";
    for (std::size_t stopAt = 1; stopAt <= startBlocks; ++stopAt) {
      FitProgress progress;
      std::size_t calls = 0;
      progress.onBlockDone = [&](std::size_t, std::size_t, std::size_t) {
        // The stop is set inside the stopAt-th report, and the call count must then stay at
        // stopAt, so no further block is reported.
        if (++calls == stopAt) progress.stop = true;
      };
      const FitResult fit = FitCurve({model}, SamplesOf(values, r.rateHz), FitOptions{1, &progress});
      EXPECT_EQ(fit.status, FitStatus::Stopped) << FitModelName({model}) << " stopped at block " << stopAt;
      EXPECT_EQ(calls, stopAt) << FitModelName({model}) << " stopped at block " << stopAt;
    }
  }
}

// Memory that runs out in any pass (here: thrown where a block is reported, on the worker that did it) is said as
// such, for the linear and the nonlinear fits alike.
TEST(FitCurve, MemoryThatRunsOutIsSaid) {
  const Reference r = ParseReference().at(7);
  std::vector<std::int16_t> values = MakeSample(r);
  // Three blocks a pass, so a throw at the second finished block still leaves work in that pass.
  values.resize(2 * fitBlockLength + 1000);
  for (const FitKind kind : {FitKind{FitModel::Line}, FitKind{FitModel::Polynomial, 3}, FitKind{FitModel::Sine},
                             FitKind{FitModel::DampedSine}}) {
    for (const std::size_t failingPass : {0, 1, 2}) {
      FitProgress progress;
      progress.onBlockDone = [&](std::size_t pass, std::size_t done, std::size_t) {
        if (pass == failingPass && done == 2) throw std::bad_alloc();
      };
      const FitResult fit = FitCurve(kind, SamplesOf(values, r.rateHz), FitOptions{2, &progress});
      const bool linear = kind.model == FitModel::Line || kind.model == FitModel::Polynomial;
      if (linear && failingPass == 2) {  // solved in one pass after the range's figures
        EXPECT_EQ(fit.status, FitStatus::Fitted);
        continue;
      }
      // Whichever pass ran out, the fit fails with a plain readout, no copy text and no
      // parameters.
      EXPECT_EQ(fit.status, FitStatus::OutOfMemory) << FitModelName(kind) << " pass " << failingPass;
      EXPECT_EQ(FitReadout(fit), "Fit " + FitModelName(kind) + ": not enough memory");
      EXPECT_EQ(FitCopyText(fit), "");
      EXPECT_TRUE(fit.parameters.empty());
    }
  }
}

// A fit that must fail: the model, the values, an evaluation limit, and the expected status and
// readout.
struct FailureCase {
  const char* name;
  FitKind kind;
  std::vector<std::int16_t> values;
  std::size_t maxEvaluations;
  FitStatus status;
  const char* readout;
};

// Prints only the name, so gtest shows a case by its name instead of dumping its vector.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FitFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FitFailures, SayWhyInTheReadout) {
  const FailureCase& c = GetParam();
  FitOptions options{2};
  options.maxEvaluations = c.maxEvaluations;
  const FitResult fit = FitCurve(c.kind, SamplesOf(c.values, 1000), options);
  EXPECT_EQ(fit.status, c.status);
  EXPECT_EQ(FitReadout(fit), c.readout);
  // A failed fit leaves both the copy text and the parameters empty.
  EXPECT_EQ(FitCopyText(fit), "");
  EXPECT_TRUE(fit.parameters.empty());
}

std::vector<std::int16_t> Ramp(std::size_t count) {
  std::vector<std::int16_t> values(count);
  // Rises by 7 per sample from 0, so Ramp(2) is {0, 7}.
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::int16_t>(i * 7);
  return values;
}

std::vector<std::int16_t> GaussianPeak() {
  const Reference r = ParseReference().at(6);
  return MakeSample(r);
}

// Each model shown needs one point more than it has parameters: Line's two need 3, Polynomial 4's
// five need 6, Gaussian's and Sine's four need 5. The flat inputs are constants, and the Gaussian
// gets only 3 evaluations.
INSTANTIATE_TEST_SUITE_P(Cases, FitFailures,
                         ::testing::Values(FailureCase{"LineOfTwo",
                                                       {FitModel::Line},
                                                       Ramp(2),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Line: too few points (2 shown, 3 needed)"},
                                           FailureCase{"PolynomialOfFive",
                                                       {FitModel::Polynomial, 4},
                                                       Ramp(5),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Polynomial 4: too few points (5 shown, 6 needed)"},
                                           FailureCase{"Polynomial6OfNone",
                                                       {FitModel::Polynomial, 6},
                                                       {},
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Polynomial 6: too few points (0 shown, 8 needed)"},
                                           FailureCase{"ExponentialOfThree",
                                                       {FitModel::Exponential},
                                                       Ramp(3),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Exponential: too few points (3 shown, 4 needed)"},
                                           FailureCase{"GaussianOfFour",
                                                       {FitModel::Gaussian},
                                                       Ramp(4),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Gaussian: too few points (4 shown, 5 needed)"},
                                           FailureCase{"SineOfOne",
                                                       {FitModel::Sine},
                                                       Ramp(1),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Sine: too few points (1 shown, 5 needed)"},
                                           FailureCase{"DampedSineOfFive",
                                                       {FitModel::DampedSine},
                                                       Ramp(5),
                                                       0,
                                                       FitStatus::TooFewPoints,
                                                       "Fit Damped Sine: too few points (5 shown, 6 needed)"},
                                           FailureCase{"FlatLine",
                                                       {FitModel::Line},
                                                       std::vector<std::int16_t>(100, -5),
                                                       0,
                                                       FitStatus::Flat,
                                                       "Fit Line: no fit (the data are flat)"},
                                           FailureCase{"FlatSine",
                                                       {FitModel::Sine},
                                                       std::vector<std::int16_t>(40000, 0),
                                                       0,
                                                       FitStatus::Flat,
                                                       "Fit Sine: no fit (the data are flat)"},
                                           FailureCase{"FlatDampedSine",
                                                       {FitModel::DampedSine},
                                                       std::vector<std::int16_t>(6, 32767),
                                                       0,
                                                       FitStatus::Flat,
                                                       "Fit Damped Sine: no fit (the data are flat)"},
                                           FailureCase{"GaussianOutOfEvaluations",
                                                       {FitModel::Gaussian},
                                                       GaussianPeak(),
                                                       3,
                                                       FitStatus::NotConverged,
                                                       "Fit Gaussian: did not converge"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The example read-out, made from its own figures.
FitResult ExampleSine() {
  // A fitted sine built by hand, so the text tests depend only on formatting and not on any fit.
  FitResult fit;
  fit.kind = FitKind{FitModel::Sine};
  fit.status = FitStatus::Fitted;
  fit.parameters = {9000.123, 437.250012, 0.7000123, -300.0123};
  fit.standardErrors = {0.4567, 0.0000213, 0.0000456, 0.0101};
  fit.rSquared = 0.9998765;
  fit.rmsResidual = 199.98765;
  fit.startSeconds = 0;
  fit.endSeconds = 2.158335;
  return fit;
}

TEST(FitTexts, ReadoutAsTheExampleShowsIt) {
  // \xB1 is the ± byte. The start shows three decimals, and the frequency carries its unit, Hz.
  EXPECT_EQ(FitReadout(ExampleSine()),
            "Fit Sine from 0.000 s: a = 9000.123 \xB1 0.4567; f = 437.250012 \xB1 0.0000213 Hz; phi = 0.7000123 "
            "\xB1 0.0000456; c = -300.0123 \xB1 0.0101; R^2 = 0.9998765; RMS residual = 199.98765");
}

TEST(FitTexts, CopyTextAsTabSeparatedLines) {
  // One row per parameter as name, value, error and unit, with an empty unit cell for a and c.
  // Lines end in CR LF, and the range shows six decimals.
  EXPECT_EQ(FitCopyText(ExampleSine()),
            "Model\tSine\r\n"
            "Range\t0.000000\t2.158335\r\n"
            "a\t9000.123\t0.4567\t\r\n"
            "f\t437.250012\t0.0000213\tHz\r\n"
            "phi\t0.7000123\t0.0000456\trad\r\n"
            "c\t-300.0123\t0.0101\t\r\n"
            "R^2\t0.9998765\r\n"
            "RMS residual\t199.98765\r\n");
}

TEST(FitTexts, GaussianShowsMuInTheFilesTimeAndUnits) {
  FitResult fit;
  fit.kind = FitKind{FitModel::Gaussian};
  fit.status = FitStatus::Fitted;
  fit.parameters = {-1500.5, 0.25, 0.0125, -0.00000001};
  fit.standardErrors = {2.5, 0.00012345, 0.0000301, 0.3};
  fit.rSquared = 0.5;
  fit.rmsResidual = 12;
  fit.startSeconds = 1.2345;
  fit.endSeconds = 3.5;
  // mu is shown in the file's time, start plus fitted mu: 1.2345 + 0.25 = 1.4845, while the start
  // itself reads 1.234 in the readout.
  EXPECT_EQ(FitReadout(fit),
            "Fit Gaussian from 1.234 s: a = -1500.500 \xB1 2.5; mu = 1.484500 \xB1 0.0001234 s; sigma = 0.01250000 "
            "\xB1 0.0000301 s; c = -0.00000001000000 \xB1 0.3; R^2 = 0.5; RMS residual = 12");
  EXPECT_EQ(FitCopyText(fit),
            "Model\tGaussian\r\nRange\t1.234500\t3.500000\r\na\t-1500.500\t2.5\t\r\nmu\t1.484500\t0.0001234\ts\r\n"
            "sigma\t0.01250000\t0.0000301\ts\r\nc\t-0.00000001000000\t0.3\t\r\nR^2\t0.5\r\nRMS residual\t12\r\n");
}

TEST(FitTexts, PolynomialAndLineNamesAndUnits) {
  FitResult fit;
  fit.kind = FitKind{FitModel::Polynomial, 3};
  fit.status = FitStatus::Fitted;
  fit.parameters = {1, 2, 3, 4};
  fit.standardErrors = {0.1, 0.2, 0.3, 0.4};
  fit.rSquared = 0.25;
  fit.rmsResidual = 1.5;
  // Coefficient pk carries the unit 1/s^k, and p0 has none; in the line readout below, an error of
  // 0 reads as plain 0.
  EXPECT_EQ(FitCopyText(fit),
            "Model\tPolynomial 3\r\nRange\t0.000000\t0.000000\r\np0\t1.000000\t0.1\t\r\np1\t2.000000\t0.2\t1/s\r\n"
            "p2\t3.000000\t0.3\t1/s^2\r\np3\t4.000000\t0.4\t1/s^3\r\nR^2\t0.25\r\nRMS residual\t1.5\r\n");
  fit.kind = FitKind{FitModel::Line};
  fit.parameters = {2, 1};
  fit.standardErrors = {0, 0};
  EXPECT_EQ(FitReadout(fit),
            "Fit Line from 0.000 s: a = 2.000000 \xB1 0; b = 1.000000 \xB1 0; R^2 = 0.25; "
            "RMS residual = 1.5");
}

struct ScaleCase {
  const char* name;
  double value, error, rms;
  const char* readout;  // from "a = "
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class FitTextsAtAnyScale : public ::testing::TestWithParam<ScaleCase> {};

// Fixed form as long as it holds the digits, exponent form with the same digits beyond: no "0.000…005 ± 0".
TEST_P(FitTextsAtAnyScale, KeepTheirDigits) {
  const ScaleCase& c = GetParam();
  FitResult fit;
  fit.kind = FitKind{FitModel::Line};
  fit.status = FitStatus::Fitted;
  fit.parameters = {c.value, 2};
  fit.standardErrors = {c.error, 0.25};
  fit.rSquared = 0.75;
  fit.rmsResidual = c.rms;
  // Only the a part changes between cases; b, R^2 and the RMS residual stay fixed.
  EXPECT_EQ(FitReadout(fit), std::string("Fit Line from 0.000 s: a = ") + c.readout);
}

// 1.5e-20 still reads in fixed form, while 5.3e-30 switches to exponent form. Ties in the error
// round to even: 5.0625e20 gives 5.062e+20, and 1234.5 gives 1234.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTextsAtAnyScale,
    ::testing::Values(
        ScaleCase{"Tiny", 5.3e-30, 1.9e-31, 2.5e-31,
                  "5.300000e-30 \xB1 1.9e-31; b = 2.000000 \xB1 0.25; R^2 = 0.75; RMS residual = 2.5e-31"},
        ScaleCase{"TinyNegativeWithRoundErrors", -7.25e-40, 2e-41, 1e-40,
                  "-7.250000e-40 \xB1 2e-41; b = 2.000000 \xB1 0.25; R^2 = 0.75; RMS residual = 1e-40"},
        ScaleCase{"SmallStillFixed", 1.5e-20, 3e-22, 0.5,
                  "0.00000000000000000001500000 \xB1 0.0000000000000000000003; b = 2.000000 \xB1 0.25; R^2 = 0.75; "
                  "RMS residual = 0.5"},
        ScaleCase{"Huge", -1.234e25, 5.0625e20, 3e22,
                  "-1.234000e+25 \xB1 5.062e+20; b = 2.000000 \xB1 0.25; R^2 = 0.75; RMS residual = 3e+22"},
        ScaleCase{"LargeStillFixed", 123456789012.0, 1234.5, 99.5,
                  "123456789012 \xB1 1234; b = 2.000000 \xB1 0.25; R^2 = 0.75; RMS residual = 99.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral
