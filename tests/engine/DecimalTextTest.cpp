/*
 * Compares AppendFixed with fmt's fixed-point output, text against text, for hand-picked values
 * and for broad sweeps. Fixed and Reference format the same float at the same precision, and the
 * two results must be equal, so rounding, signed zeros, infinities and NaN all have to follow fmt.
 * The last test covers appending to existing text.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/DecimalText.h"

namespace engine {
namespace {

// Starts from an empty string, so the result is the number alone. AppendFixed hands back the
// string it was given, and returning by value copies it out before the local goes.
std::string Fixed(float value, int decimals) {
  std::string text;
  return AppendFixed(text, value, decimals);
}

// The inner braces take the precision from the second argument.
std::string Reference(float value, int decimals) {
  return fmt::format("{:.{}f}", value, decimals);
}

TEST(DecimalTextTest, WritesWhatFmtWritesForHardValues) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Some entries only look like ties: 0.15f is stored as about 0.150000006 and 0.35f as about
  // 0.349999994, so one decimal gives 0.2 and 0.3. Rounding has to follow the stored value, not
  // the literal.
  const float hard[] = {0.0f,
                        -0.0f,
                        0.25f,
                        0.75f,
                        1.25f,
                        2.5f,
                        -0.25f,
                        -2.5f,
                        0.05f,
                        -0.05f,
                        0.15f,
                        0.35f,
                        0.45f,
                        9.95f,
                        99.95f,
                        0.04999f,
                        -0.04f,
                        1e-30f,
                        -1e-30f,
                        std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::min(),
                        16777216.0f,
                        16777217.0f,
                        123456789.0f,
                        1e10f,
                        9007199254740992.0f,
                        1e16f,
                        std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::lowest(),
                        kInf,
                        -kInf,
                        std::numeric_limits<float>::quiet_NaN(),
                        -std::numeric_limits<float>::quiet_NaN(),
                        0.0625f,
                        0.125f,
                        0.375f,
                        0.0005f,
                        0.0015f,
                        999999.95f};
  for (const int decimals : {0, 1, 2, 3, 6}) {
    for (const float value : hard) {
      const std::string text = Fixed(value, decimals);
      EXPECT_EQ(text, Reference(value, decimals)) << std::hexfloat << value << " ." << decimals;
      EXPECT_LE(text.size(), kFixedTextMax);  // the lowest float at 6 decimals is the longest text
    }
  }
}

TEST(DecimalTextTest, WritesWhatFmtWritesOverASweep) {
  int mismatches = 0;
  auto check = [&](float value, int decimals) {
    if (Fixed(value, decimals) == Reference(value, decimals)) return;
    // Every mismatch is counted but only the first ten are reported, so a broad break does not
    // flood the output. Hex shows exactly which float failed.
    if (++mismatches <= 10) ADD_FAILURE() << std::hexfloat << value << " ." << decimals;
  };
  // Every exact tie of the first decimal below 1024 (odd quarters) and its neighbours.
  for (int quarters = 1; quarters < 4096; quarters += 2) {
    const float tie = static_cast<float>(quarters) / 4.0f;
    for (const float value : {tie, std::nextafter(tie, 0.0f), std::nextafter(tie, 2048.0f), -tie})
      check(value, 1);
  }
  // Both sides of every rounding boundary k + 0.05 below 10,000, where the nearest float decides.
  for (int tenths = 0; tenths < 100000; ++tenths) {
    // For example, tenths = 3 gives 3.5 / 10 = 0.35; the floats just below and above it must round
    // to 0.3 and 0.4.
    const float boundary = (static_cast<float>(tenths) + 0.5f) / 10.0f;
    check(std::nextafter(boundary, 0.0f), 1);
    check(std::nextafter(boundary, 1e9f), 1);
    check(-boundary, 1);
  }
  // Bit patterns spread over every finite float of either sign, at several precisions.
  for (std::uint32_t bits = 0; bits < 0x7f800000U; bits += 0x4001U) {
    const float value = std::bit_cast<float>(bits);
    for (const int decimals : {0, 1, 3}) {
      check(value, decimals);
      check(-value, decimals);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DecimalTextTest, AppendsToWhatIsThere) {
  std::string text = "HP 7 (";
  // Both calls and the append work on the same string, so the whole chain extends text. 1.75 is an
  // exact tie and goes to the even digit, 1.8.
  AppendFixed(AppendFixed(text, 1.75f, 1).append(", "), -3.0f, 1) += ')';
  EXPECT_EQ(text, "HP 7 (1.8, -3.0)");
}

}  // namespace
}  // namespace engine
