#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine {

bool Button::Press() {
  if (!interactable || !onClick || !IsAlive() || !enabled() || !gameObject()->activeInHierarchy())
    return false;
  // A copy, so a handler that rebinds onClick does not destroy the function it is running in.
  const std::function<void()> call = onClick;
  call();
  return true;
}

}  // namespace engine
