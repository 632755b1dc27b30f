/*
 * Stores a changed state before notifying, and calls a copy so the callback may reassign
 * onValueChanged.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  if (!onValueChanged) return;
  const std::function<void(bool)> call = onValueChanged;
  call(isOn_);
}

}  // namespace engine
