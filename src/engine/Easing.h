#pragma once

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
using EaseCurve = float (*)(float t);
EaseCurve CurveOf(Ease ease);

}  // namespace engine
