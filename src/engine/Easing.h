#pragma once

#include <cstddef>

namespace engine {

/// Easing curves: the Penner set. Each maps t in [0, 1] to eased progress with f(0) = 0 and f(1) = 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The curve of tweens that name none: quadratic ease-out.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress at `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

/// The curve Evaluate applies, for t already in [0, 1]: tweens keep it and call it every frame without
/// dispatching on the Ease again.
/// Curves are pure functions of t, so a pass may evaluate them ahead of applying them.
using EaseCurve = float (*)(float t);
EaseCurve CurveOf(Ease ease);

/// Replaces each of `values` (t already in [0, 1]) by curve(t), exactly as calling the curve on each would;
/// the sine curve the tweens use most runs over several values at once.
void ApplyCurve(EaseCurve curve, float* values, std::size_t count);

}  // namespace engine
