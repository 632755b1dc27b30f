/*
 * Pins the two number conversions: FormatGeneral turns a float into text, and ParseDecimal turns
 * text into a double or into nothing. The last test joins them, since what the first writes the
 * second must read back.
 */
#include "content/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace content {
namespace {

// Seven digits still fit 1234567, while 12345678 is rounded to 1.234568E+07. The exponent form
// starts at 1E+07 on the large side and is in use by 1E-05 on the small side, 0.0001 still being
// written out.
TEST(NumberTextTest, FormatGeneralWritesUpToSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2.5f, "2.5"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {10000000.0f, "1E+07"},
      {9999999.0f, "9999999"},
      {0.0f, "0"},
      {-2.5f, "-2.5"},
      {1.5f, "1.5"},
      {123.456f, "123.456"},
      {0.3333333f, "0.3333333"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1e20f, "1E+20"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberTextTest, ParseDecimalTakesWholeFiniteNumbersOnly) {
  EXPECT_EQ(ParseDecimal("12"), 12.0);
  EXPECT_EQ(ParseDecimal("-2.5"), -2.5);
  EXPECT_EQ(ParseDecimal("1.234568E+07"), 12345680.0);
  EXPECT_EQ(ParseDecimal("1E-05"), 1e-5);
  // std::from_chars itself accepts "nan" and "inf" and stops quietly at the "a" of "12abc", so
  // such text needs checks beyond that call. 1e400 is well formed but too large for a double.
  for (const char* bad : {"", " 1", "1 ", "1,5", "+1", "0x10", "12abc", "nan", "NaN", "inf", "-Infinity",
                          "1e400", "--1", "."}) {
    EXPECT_FALSE(ParseDecimal(bad).has_value()) << '"' << bad << '"';
  }
}

// Plain digits take a short way, which must give what the general conversion gives, on both sides of the
// length where the short way stops.
TEST(NumberTextTest, PlainDigitsReadAsTheGeneralConversionReadsThem) {
  // 9007199254740993 is 2^53 + 1, which no double can hold, so both ways must round it alike.
  for (const std::string digits : {"0", "007", "50", "2147483648", "999999999999999", "9999999999999999",
                                   "9007199254740993", "123456789012345678901234567890"}) {
    double general = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), general, std::chars_format::general);
    EXPECT_EQ(ParseDecimal(digits), general) << digits;
  }
}

TEST(NumberTextTest, FormattedValuesReadBackAsTheSameFloat) {
  for (float value : {2.5f, 100.0f, 0.1f, 1234567.0f, -50.0f, 0.75f, 1e-5f, 3.0e12f}) {
    const auto back = ParseDecimal(FormatGeneral(value));
    ASSERT_TRUE(back.has_value());
    // Narrowed first, because the double nearest to 0.1 is not equal to 0.1f.
    EXPECT_EQ(static_cast<float>(*back), value) << FormatGeneral(value);
  }
}

}  // namespace
}  // namespace content
