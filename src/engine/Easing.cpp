#include "engine/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// cos(x) for x in [0, pi], rounded to float: cos(x) = -sin(x - pi/2) with a near-minimax odd polynomial over
// [-pi/2, pi/2] in double (error below 1e-13), so the result is the correctly rounded cosine but for a
// handful of floats. The sine curves' tweens run every frame, and this costs a fraction of the library's
// cosf.
[[gnu::always_inline]] inline float CosUpToPi(float x) {
  constexpr double kHalfPiHigh = 1.5707963267948966;
  constexpr double kHalfPiLow = 6.123233995736766e-17;  // pi/2 - kHalfPiHigh
  const double y = (static_cast<double>(x) - kHalfPiHigh) - kHalfPiLow;
  const double z = y * y;
  const double z2 = z * z;
  // Pairs summed apart so the additions do not wait for each other.
  const double p = (0.999999999999949650805573 - 0.1666666666646667158798343 * z) +
                   z2 * ((0.008333333320358348476942604 - 0.0001984126668313067273170185 * z) +
                         z2 * ((2.75569529128580484186464e-6 - 2.503026818882279127529143e-8 * z) +
                               z2 * 1.541121974664889853429075e-10));
  return static_cast<float>(-(y * p));
}

// Inlined into the curve and into the loop of ApplyCurve, which the compiler runs over several values at once
// with the same operations per value.
[[gnu::always_inline]] inline float InOutSine(float t) {
  return -(CosUpToPi(kPi * t) - 1.0f) / 2.0f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// In, Out and InOut of a power curve.
float InPow(float t, int n) {
  return Power(t, n);
}
float OutPow(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
float InOutPow(float t, int n) {
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

float Elastic(float t, bool in) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c = 2.0f * kPi / 3.0f;
  return in ? -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c)
            : std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c = 2.0f * kPi / 4.5f;
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
}

float Expo(float t, int kind) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (kind == 0) return std::pow(2.0f, 10.0f * t - 10.0f);
  if (kind == 1) return 1.0f - std::pow(2.0f, -10.0f * t);
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                  : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float Circ(float t, int kind) {
  if (kind == 0) return 1.0f - std::sqrt(1.0f - t * t);
  if (kind == 1) return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                  : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
}

float Back(float t, int kind) {
  constexpr float c3 = kBack + 1.0f;
  if (kind == 0) return c3 * t * t * t - kBack * t * t;
  if (kind == 1) return 1.0f + c3 * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
  constexpr float c2 = kBack * 1.525f;
  return t < 0.5f ? (Power(2.0f * t, 2) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                  : (Power(2.0f * t - 2.0f, 2) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
}

// One curve per Ease, in the enum's order; each takes t already clamped to [0, 1].
constexpr EaseCurve kCurves[] = {
    [](float t) { return t; },
    [](float t) { return 1.0f - CosUpToPi(t * kPi / 2.0f); },
    [](float t) { return std::sin(t * kPi / 2.0f); },
    [](float t) { return InOutSine(t); },
    [](float t) { return InPow(t, 2); },
    [](float t) { return OutPow(t, 2); },
    [](float t) { return InOutPow(t, 2); },
    [](float t) { return InPow(t, 3); },
    [](float t) { return OutPow(t, 3); },
    [](float t) { return InOutPow(t, 3); },
    [](float t) { return InPow(t, 4); },
    [](float t) { return OutPow(t, 4); },
    [](float t) { return InOutPow(t, 4); },
    [](float t) { return InPow(t, 5); },
    [](float t) { return OutPow(t, 5); },
    [](float t) { return InOutPow(t, 5); },
    [](float t) { return Expo(t, 0); },
    [](float t) { return Expo(t, 1); },
    [](float t) { return Expo(t, 2); },
    [](float t) { return Circ(t, 0); },
    [](float t) { return Circ(t, 1); },
    [](float t) { return Circ(t, 2); },
    [](float t) { return Back(t, 0); },
    [](float t) { return Back(t, 1); },
    [](float t) { return Back(t, 2); },
    [](float t) { return Elastic(t, true); },
    [](float t) { return Elastic(t, false); },
    [](float t) { return InOutElastic(t); },
    [](float t) { return 1.0f - OutBounce(1.0f - t); },
    [](float t) { return OutBounce(t); },
    [](float t) {
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    },
};
static_assert(std::size(kCurves) == static_cast<std::size_t>(Ease::InOutBounce) + 1,
              "a curve for every Ease");

}  // namespace

EaseCurve CurveOf(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < std::size(kCurves) ? kCurves[index] : kCurves[0];
}

void ApplyCurve(EaseCurve curve, float* values, std::size_t count) {
  if (curve == CurveOf(Ease::Linear)) return;
  if (curve == CurveOf(Ease::InOutSine)) {
    for (std::size_t i = 0; i < count; ++i) values[i] = InOutSine(values[i]);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) values[i] = curve(values[i]);
}

float Evaluate(Ease ease, float t) {
  return CurveOf(ease)(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
