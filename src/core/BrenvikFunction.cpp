/*
 * Turns large numbers into short text by repeated division by a thousand, counting the steps to
 * pick a suffix from a table built at compile time.
 */
#include "core/BrenvikFunction.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "core/NumberFormat.h"

namespace {

constexpr std::array<std::string_view, BrenvikFunction::kSuffixCount> MakeSuffixes() {
  std::array<std::string_view, BrenvikFunction::kSuffixCount> table{"", "k", "M", "B", "T"};
  constexpr std::string_view aSeries = "aaabacadaeafagahaiajakalamanaoapaqarasatauavawaxayaz";
  constexpr std::string_view bSeries = "babbbcbdbebfbgbhbibjbkblbmbnbobpbqbrbsbtbubvbwbxbybz";
  for (std::size_t i = 0; i < 26; ++i) {
    // Each name is two letters at offset 2 * i: for i = 2, "ac" goes to entry 7 and "bc" to entry
    // 33.
    table[5 + i] = aSeries.substr(2 * i, 2);
    table[31 + i] = bSeries.substr(2 * i, 2);
  }
  return table;
}

constexpr auto kSuffixes = MakeSuffixes();

}  // namespace

std::string_view BrenvikFunction::Suffix(int steps) {
  if (steps < 0 || steps >= kSuffixCount) return "";
  return kSuffixes[static_cast<std::size_t>(steps)];
}

std::string BrenvikFunction::ScoreShow(float Score) {
  // The negated test also catches not-a-number, which fails every comparison.
  if (!(Score > 9999.0f) || std::isinf(Score)) return FormatGeneral(Score);
  // Each step divides by a thousand and keeps one decimal; the steps stop at the last suffix.
  int i = 0;
  while (i < kSuffixCount - 1 && Score >= 1000.0f) {
    ++i;
    // Rounds down, never up: 12345 becomes 123.45, then 123, then 12.3.
    Score = std::floor(Score / 100.0f) / 10.0f;
  }
  const std::string number = Score == std::floor(Score) ? FormatGeneral(Score) : fmt::format("{:.1f}", Score);
  return number + std::string(Suffix(i));
}
