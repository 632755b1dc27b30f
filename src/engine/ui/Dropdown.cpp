/*
 * Keeps a chosen index within the options, clamping on write and again on read because the public
 * list may shrink in between.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::Clamp(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::value() const {
  return Clamp(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
}

void Dropdown::SetValue(int index) {
  const int before = value();
  SetValueWithoutNotify(index);
  if (value() == before || !onValueChanged) return;
  // The copy keeps the running handler alive if it rebinds onValueChanged.
  const std::function<void(int)> call = onValueChanged;
  call(value());
}

}  // namespace engine
