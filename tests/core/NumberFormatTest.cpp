/*
 * Holds FormatGeneral to the output of the standard seven-digit general conversion for whole
 * numbers, using picked edge values, a dense run of integers and a widening sweep.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// What the general conversion with seven digits writes, the form every whole value must keep.
std::string General(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    // to_chars writes a small e, while the expected form has a capital one: 1e7f comes out as
    // 1e+07 and is compared as 1E+07.
    if (c == 'e') c = 'E';
  }
  return text;
}

TEST(NumberFormatTest, WholeValuesReadAsTheGeneralConversionWritesThem) {
  for (const float value :
       {0.0f, -0.0f, 1.0f, -1.0f, 9.0f, 10.0f, 99.0f, 100.0f, 9999.0f, 65535.0f, 9999999.0f, -9999999.0f,
        1e7f, -1e7f, 16777216.0f, 123456789.0f, 2147483648.0f, -2147483648.0f})
    EXPECT_EQ(FormatGeneral(value), General(value)) << value;
  for (float value = -20000.0f; value <= 20000.0f; value += 1.0f)
    ASSERT_EQ(FormatGeneral(value), General(value)) << value;
  // Grows by about 37 percent a step, and truncation makes the value whole, so 1.37 is tested as
  // 1.
  for (float value = 1.0f; value < 1e8f; value = std::nextafter(value * 1.37f, 1e9f)) {
    const float whole = std::trunc(value);
    ASSERT_EQ(FormatGeneral(whole), General(whole)) << whole;
    ASSERT_EQ(FormatGeneral(-whole), General(-whole)) << -whole;
  }
}

}  // namespace
