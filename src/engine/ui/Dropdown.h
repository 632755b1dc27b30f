#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// A choice of one of `options` by index.
class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  std::function<void(int)> onValueChanged;
  bool interactable = true;

  /// The chosen index, clamped to the options (0 when there are none).
  int value() const;
  /// Chooses an index (clamped to the options) and calls onValueChanged when value() changed.
  void SetValue(int index);
  /// As SetValue, without calling onValueChanged.
  void SetValueWithoutNotify(int index);

 private:
  int Clamp(int index) const;

  int value_ = 0;
};

}  // namespace engine
