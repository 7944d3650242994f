#include "samplefiles/g_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "samplefiles/exact_quotient.h"
#include "tests/unit/samplefiles/c_library_g.h"

namespace sondral {
namespace {

std::string G(double value) {
  char text[gTextRoom];
  return std::string(text, FormatG(value, text));
}

std::string Laid(bool negative, std::uint32_t digits, int exponent10) {
  char text[gTextRoom];
  return std::string(text, LayOutG(negative, digits, exponent10, text));
}

struct GCase {
  double value;
  const char* text;
};

// What C's "%g" prints, correctly rounded with ties to even (the same in both builds).
TEST(FormatG, PrintsTheTrickyValuesAsCDoes) {
  const GCase cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1e-05, "1e-05"},
      {123456, "123456"},
      {1234567, "1.23457e+06"},
      {0.0001, "0.0001"},
      {99.99995, "99.9999"},  // the double lies just below the tie
      {-100, "-100"},
      {10.15625, "10.1562"},    // an exact tie: to even (another runtime prints 10.1563)
      {0.1953125, "0.195312"},  // 64 / 327.68, an exact tie
      {99.21875, "99.2188"},    // 127 / 1.28, an exact tie, up to even
      {1234565, "1.23456e+06"},
      {1234575, "1.23458e+06"},
      {999999.5, "1e+06"},
      {999998.5, "999998"},
      {100000, "100000"},
      {1e6, "1e+06"},
      {9.9999e-05, "9.9999e-05"},
      {0.00012345, "0.00012345"},
      {2828.9735, "2828.97"},
      {-0.00305176, "-0.00305176"},
      {1e100, "1e+100"},
      {5e-324, "4.94066e-324"},
      {std::numeric_limits<double>::max(), "1.79769e+308"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const GCase& c : cases) EXPECT_EQ(G(c.value), c.text) << c.text;
}

TEST(LayOutG, PicksFixedOrExponentAndDropsTrailingZeros) {
  struct Case {
    bool negative;
    std::uint32_t digits;
    int exponent10;
    const char* text;
  };
  const Case cases[] = {
      {false, 100000, 0, "1"},          {false, 123456, 0, "1.23456"},
      {false, 123450, 5, "123450"},     {false, 123456, 5, "123456"},
      {false, 100000, 6, "1e+06"},      {false, 123400, 6, "1.234e+06"},
      {true, 431667, -2, "-0.0431667"}, {false, 100000, -4, "0.0001"},
      {false, 120000, -5, "1.2e-05"},   {false, 999999, 99, "9.99999e+99"},
      {true, 100000, 100, "-1e+100"},   {false, 282897, 3, "2828.97"},
      {false, 500000, -1, "0.5"},       {false, 101000, 2, "101"},
      {true, 998047, 1, "-99.8047"},
  };
  for (const Case& c : cases) EXPECT_EQ(Laid(c.negative, c.digits, c.exponent10), c.text) << c.text;
}

TEST(NearestDouble, RoundsQuotientsOfIntegersToNearestEven) {
  EXPECT_EQ(NearestDouble(0, 7), 0.0);
  EXPECT_EQ(NearestDouble(13000, 1280), 10.15625);
  EXPECT_EQ(NearestDouble(1, 3), 1.0 / 3.0);
  EXPECT_EQ(NearestDouble(2, 3), 2.0 / 3.0);
  // 2^53 + 1 is halfway between two doubles: to the even one; 2^53 + 3 rounds up to 2^53 + 4.
  EXPECT_EQ(NearestDouble((std::uint64_t{1} << 53) + 1, 1), 9007199254740992.0);
  EXPECT_EQ(NearestDouble((std::uint64_t{1} << 53) + 3, 1), 9007199254740996.0);
  EXPECT_EQ(NearestDouble(std::numeric_limits<std::uint64_t>::max(), 1), 18446744073709551616.0);
  EXPECT_EQ(NearestDouble(3, 1, -2), 0.75);
  EXPECT_EQ(NearestDouble(1, (std::uint64_t{1} << 62) + 1, 100), 274877906944.0);  // 2^38 (1 - 2^-62 + ...)
  EXPECT_EQ(NearestDouble(1, 10, 0), 0.1);
}

#ifndef _WIN32
// Natively the C library and the hardware are the reference: glibc's "%g" rounds exactly with ties to even, and
// SSE division rounds correctly.

using testing::CLibraryG;

TEST(FormatG, MatchesTheCLibraryOnRandomDoubles) {
  std::mt19937_64 random(20261212);
  for (int i = 0; i < 200000; ++i) {
    double value;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_EQ(G(value), CLibraryG(value)) << std::hexfloat << value;
  }
}

// Decimal values with seven or eight digits sit on or next to the ties of the sixth digit.
TEST(FormatG, MatchesTheCLibraryNextToTies) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::uniform_int_distribution<std::uint32_t> digits(1000000, 99999999);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::strtod(
        (std::to_string(digits(random) / 10 * 10 + 5) + "e" + std::to_string(exponent(random))).c_str(), nullptr);
    ASSERT_EQ(G(value), CLibraryG(value)) << value;
    ASSERT_EQ(G(-value), CLibraryG(-value)) << value;
  }
}

TEST(LayOutG, MatchesTheCLibraryOnEveryExponentItMeets) {
  std::mt19937 random(3);
  std::uniform_int_distribution<std::uint32_t> digits(100000, 999999);
  for (int exponent10 = -307; exponent10 <= 307; ++exponent10) {
    for (int i = 0; i < 50; ++i) {
      const std::uint32_t d = digits(random);
      const double value = std::strtod((std::to_string(d) + "e" + std::to_string(exponent10 - 5)).c_str(), nullptr);
      ASSERT_EQ(Laid(false, d, exponent10), CLibraryG(value)) << d << " e" << exponent10;
      ASSERT_EQ(Laid(true, d, exponent10), CLibraryG(-value)) << d << " e" << exponent10;
    }
  }
}

TEST(NearestDouble, MatchesHardwareDivision) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    // Below 2^53 both operands are exact doubles, so the hardware rounds only the quotient.
    const std::uint64_t numerator = random() >> (11 + random() % 53);
    const std::uint64_t denominator = (random() >> (11 + random() % 53)) | 1;
    const double expected = static_cast<double>(numerator) / static_cast<double>(denominator);
    ASSERT_EQ(NearestDouble(numerator, denominator), expected) << numerator << " / " << denominator;
  }
}
#endif

}  // namespace
}  // namespace sondral
