/*
 * Checks that the random source repeats itself for a given seed and keeps its results within the
 * asked bounds, with the upper bound excluded for integers but allowed for floats. The generator
 * is one static state, so each test seeds it before drawing, which makes even the statistical
 * checks give the same outcome on every run. Adding or removing a draw shifts the values that
 * later calls receive.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<float> Draws(std::uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
    draws.push_back(Random::Range(0.3f, 0.5f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));
}

TEST(RandomTest, WholeNumbersStayInRangeAndReachEveryValue) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // The upper bound is excluded, so -3 to 3 leaves seven possible values.
  EXPECT_EQ(seen.size(), 7u);

  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int wide = Random::Range(kMin, kMax);
    ASSERT_LT(wide, kMax);
    ASSERT_EQ(Random::Range(kMax - 1, kMax), kMax - 1);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, -2), 5);
}

TEST(RandomTest, FloatsStayBetweenTheirBoundsInEitherOrder) {
  Random::InitState(2);
  for (int i = 0; i < 5000; ++i) {
    const float delay = Random::Range(0.3f, 0.5f);
    ASSERT_GE(delay, 0.3f);
    ASSERT_LE(delay, 0.5f);
    const float reversed = Random::Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
    const float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  // The distance between these bounds overflows a float to infinity, which must not reach the
  // result.
  const float huge = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(huge));
}

}  // namespace
}  // namespace engine
