#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {

/// An on/off switch.
class Toggle : public Component {
 public:
  std::function<void(bool)> onValueChanged;
  bool interactable = true;

  bool isOn() const { return isOn_; }
  /// Sets the state and calls onValueChanged when it changed.
  void SetIsOn(bool on);
  /// Sets the state without calling onValueChanged.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = true;
};

}  // namespace engine
