#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {

/// A pressable UI element. `onClickName` names the bound handler (e.g. "PLAYGAME") so scripts and tests can
/// find the button by what it does.
class Button : public Component {
 public:
  std::string onClickName;
  std::function<void()> onClick;
  bool interactable = true;

  /// Runs onClick when the button is interactable, enabled and active in the hierarchy and onClick is set;
  /// returns whether it ran.
  bool Press();
};

}  // namespace engine
