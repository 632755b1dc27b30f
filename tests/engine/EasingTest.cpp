#include <gtest/gtest.h>

#include "engine/Easing.h"

namespace engine {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "curve " << i;
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "curve " << i;
  }
}

TEST(EasingTest, KnownMidpointsAndClamping) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutQuad, 2.0f, 1.0f},   {Ease::InQuad, -1.0f, 0.0f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
