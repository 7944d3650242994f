#include "controls/fixed_cells.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(FixedCellLefts, DigitsAndSignsTakeDigitCellsLettersLetterCells) {
  // "+1.0 k" then omega (0xD9): the blank after the digits is a letter cell.
  EXPECT_EQ(FixedCellLefts("+1.0 k\xD9", 10, 14), (std::vector<int>{0, 10, 20, 30, 40, 54, 68}));
}

TEST(FixedCellLefts, LeadingBlanksOfTheFixedModeTakeDigitCells) {
  EXPECT_EQ(FixedCellLefts("+  5.0 V", 10, 14), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 74}));
}

TEST(FixedCellLefts, EveryHighByteTakesALetterCell) {
  EXPECT_EQ(FixedCellLefts("\xEC\xB0"
                           "A@",
                           10, 14),
            (std::vector<int>{0, 14, 28, 42}));
}

TEST(FixedCellLefts, EmptyTextHasNoCells) { EXPECT_TRUE(FixedCellLefts("", 10, 14).empty()); }

}  // namespace
}  // namespace sondral
