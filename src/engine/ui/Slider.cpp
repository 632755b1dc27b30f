/*
 * Keeps a number between two public bounds, clamping on write and again on read because the bounds
 * may change in between.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Ordering the ends first keeps std::clamp defined when minValue exceeds maxValue.
float ClampToRange(float value, float a, float b) {
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

float Slider::value() const {
  return ClampToRange(value_, minValue, maxValue);
}

void Slider::SetValueWithoutNotify(float value) {
  // NaN would pass through the clamp, so the old value stays.
  if (std::isnan(value)) return;
  value_ = ClampToRange(value, minValue, maxValue);
}

void Slider::SetValue(float value) {
  const float before = this->value();
  SetValueWithoutNotify(value);
  if (this->value() == before || !onValueChanged) return;
  const std::function<void(float)> call = onValueChanged;
  call(this->value());
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Reversed bounds work too: 8 in 10..0 gives -2 / -10 = 0.2.
  return (value() - minValue) / (maxValue - minValue);
}

}  // namespace engine
