#pragma once

#include <cstdint>

namespace engine {

/// The engine's one random generator. The same seed gives the same draws on every platform and standard
/// library: the bits come from std::mt19937 and the mapping to ranges is our own. Until InitState is called
/// the generator is seeded from the system's entropy source.
class Random {
 public:
  static void InitState(std::uint32_t seed);

  /// A whole number in [minInclusive, maxExclusive), every value equally likely; minInclusive when
  /// maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);

  /// A number between the two bounds, both included; the bounds may come in either order.
  static float Range(float minInclusive, float maxInclusive);

  /// A number in [0, 1], both ends included.
  static float Value();
};

}  // namespace engine
