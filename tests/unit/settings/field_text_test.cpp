/*
 * Checks that ReadFieldNumber skips leading blanks and takes one optional sign and the digits
 * after it. It stops at the first other character, gives 0 when there are no digits, and clamps to
 * the int32 range.
 */
#include "settings/field_text.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(FieldText, ReadsTheLeadingNumberLenientlyAndSaturates) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"65536", 65536},
      {"  42", 42},
      {"+7", 7},
      {"-5", -5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"--3", 0},
      {"\t 9 1", 9},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"4294967297", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace sondral
