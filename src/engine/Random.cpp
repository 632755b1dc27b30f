#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

/// A draw from 0 to 2^32 - 1, the generator's whole output range.
std::uint32_t NextBits() {
  return static_cast<std::uint32_t>(Generator()());
}

double UnitInclusive() {
  return NextBits() / 4294967295.0;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
  // Draws at or above the largest multiple of the span would favour the low values; draw again instead.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  std::uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return static_cast<int>(std::int64_t{minInclusive} + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double low = minInclusive;
  const double high = maxInclusive;
  const double value = low + (high - low) * UnitInclusive();
  return static_cast<float>(std::clamp(value, std::min(low, high), std::max(low, high)));
}

float Random::Value() {
  return static_cast<float>(UnitInclusive());
}

}  // namespace engine
