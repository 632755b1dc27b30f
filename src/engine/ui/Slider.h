#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {

/// A value between `minValue` and `maxValue`. The range is [min(minValue, maxValue), max(minValue,
/// maxValue)], so a slider with the bounds swapped still reads a value inside them.
class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  std::function<void(float)> onValueChanged;
  bool interactable = true;

  /// The stored value clamped to the current range.
  float value() const;
  /// Stores `value` clamped to the range and calls onValueChanged when value() changed; NaN is ignored.
  void SetValue(float value);
  /// As SetValue, without calling onValueChanged.
  void SetValueWithoutNotify(float value);
  /// value() as a fraction 0..1 of the range from minValue to maxValue (0 for an empty range).
  float normalizedValue() const;

 private:
  float value_ = 0.0f;
};

}  // namespace engine
