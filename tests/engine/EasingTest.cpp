#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Easing.h"

namespace engine {
namespace {

constexpr int kFirstFamily = static_cast<int>(Ease::InSine);  // families come as In, Out, InOut
constexpr int kLast = static_cast<int>(Ease::InOutBounce);

// Tweens land on their exact end value only if every curve ends exactly on 1.
TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndCrossesHalfWayInTheMiddle) {
  for (int i = 0; i <= kLast; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "curve " << i;
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "curve " << i;
  }
  for (int in = kFirstFamily; in <= kLast; in += 3) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(in + 2), 0.5f), 0.5f, 1e-6f) << "in-out curve " << in + 2;
  }
}

TEST(EasingTest, OutCurveMirrorsItsInCurve) {
  for (int in = kFirstFamily; in <= kLast; in += 3) {
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
      const float out = Evaluate(static_cast<Ease>(in + 1), t);
      EXPECT_NEAR(out, 1.0f - Evaluate(static_cast<Ease>(in), 1.0f - t), 1e-5f)
          << "family " << in << " at " << t;
    }
  }
}

TEST(EasingTest, KnownValuesAndClamping) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutQuad, 2.0f, 1.0f},
      {Ease::InQuad, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Tweens ease a frame's progress for all of them at once; each value must be the curve's own.
TEST(EasingTest, CurveOverManyValuesGivesEachValueItsCurve) {
  std::vector<float> ts;
  for (int i = 0; i <= 1000; ++i) ts.push_back(static_cast<float>(i) / 1000.0f);
  ts.push_back(std::nextafter(1.0f, 0.0f));
  for (int i = 0; i <= kLast; ++i) {
    const EaseCurve curve = CurveOf(static_cast<Ease>(i));
    std::vector<float> values = ts;
    ApplyCurve(curve, values.data(), values.size());
    for (std::size_t k = 0; k < ts.size(); ++k)
      ASSERT_EQ(values[k], curve(ts[k])) << "curve " << i << " at " << ts[k];
  }
}

// The cosine curves use their own cosine: it must be the correctly rounded one, which the library's cosf is
// to within an ulp. Every 997th float of [0, 1], against cos in double rounded once to float.
TEST(EasingTest, CosineCurvesFollowTheRoundedCosine) {
  constexpr float kPi = 3.14159265358979f;
  const auto rounded = [](float x) { return static_cast<float>(std::cos(static_cast<double>(x))); };
  const auto ulp = [](float v) { return std::fabs(std::nextafter(v, 2.0f) - v); };
  int inexact = 0;
  int checked = 0;
  for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(1.0f); bits += 997, ++checked) {
    const float t = std::bit_cast<float>(bits);
    const float cosInOut = rounded(kPi * t);
    const float cosIn = rounded(t * kPi / 2.0f);
    const float inOut = -(cosInOut - 1.0f) / 2.0f;
    const float in = 1.0f - cosIn;
    const float gotInOut = Evaluate(Ease::InOutSine, t);
    const float gotIn = Evaluate(Ease::InSine, t);
    // One ulp of the cosine off at most, carried through the curve's own rounding.
    ASSERT_LE(std::fabs(gotInOut - inOut), ulp(cosInOut) + ulp(inOut)) << "in-out at " << t;
    ASSERT_LE(std::fabs(gotIn - in), ulp(cosIn) + ulp(in)) << "in at " << t;
    inexact += (gotInOut != inOut) + (gotIn != in);
  }
  EXPECT_GT(checked, 1000000);
  EXPECT_LE(inexact, 2) << "of " << checked;
}

}  // namespace
}  // namespace engine
