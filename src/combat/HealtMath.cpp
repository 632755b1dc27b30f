/*
 * Widens to 64 bits for adding and clamps once at the end, so the order of the values does not
 * matter: the largest int, 1 and -1 sum to the largest int.
 */
#include "combat/HealtMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace healt {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<int>::max();
constexpr std::int64_t kMin = std::numeric_limits<int>::min();

int Clamp(std::int64_t value) {
  if (value > kMax) return static_cast<int>(kMax);
  if (value < kMin) return static_cast<int>(kMin);
  return static_cast<int>(value);
}
}  // namespace

int SaturatingAdd(int a, int b) {
  return Clamp(static_cast<std::int64_t>(a) + b);
}

int SaturatingSum(const std::vector<int>& values) {
  // A 64-bit running sum cannot overflow for any list of ints that fits in memory.
  std::int64_t sum = 0;
  for (int v : values) sum += v;
  return Clamp(sum);
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  // The limits are tested before the cast because casting an out-of-range double to int is
  // undefined; infinities end here too.
  if (truncated >= static_cast<double>(kMax)) return static_cast<int>(kMax);
  if (truncated <= static_cast<double>(kMin)) return static_cast<int>(kMin);
  return static_cast<int>(truncated);
}

}  // namespace healt
