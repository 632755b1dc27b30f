/*
 * Holds one process-wide flag, on at first, that both methods reach through a function-local
 * static.
 */
#include "engine/SoundSwitch.h"

namespace engine {
namespace {

bool& Enabled() {
  static bool enabled = true;
  return enabled;
}

}  // namespace

void SoundSwitch::SetEnabled(bool enabled) {
  Enabled() = enabled;
}

bool SoundSwitch::IsEnabled() {
  return Enabled();
}

}  // namespace engine
