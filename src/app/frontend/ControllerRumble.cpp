/*
 * Turns haptic patterns into motor strengths and durations and sends them to a controller found
 * when a pattern is played. The constructor hooks Play into the haptics callback and the
 * destructor unhooks it.
 */
#include "app/frontend/ControllerRumble.h"

#include <SDL.h>

namespace app::frontend {

ControllerRumble::ControllerRumble() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  engine::Haptics::SetCallback([this](engine::HapticPattern pattern) { Play(pattern); });
}

ControllerRumble::~ControllerRumble() {
  // The callback holds a pointer to this object, so it goes first; the controller is then closed
  // while its subsystem still runs.
  engine::Haptics::SetCallback({});
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  // Only a successful start is paired with a quit, as SDL counts them.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

ControllerRumble::Rumble ControllerRumble::RumbleOf(engine::HapticPattern pattern) {
  switch (pattern) {
    case engine::HapticPattern::Selection:
      return {0x1800, 0x3000, 40};
    case engine::HapticPattern::RigidImpact:
      return {0xC000, 0x9000, 90};
    case engine::HapticPattern::Success:
      return {0x5000, 0xA000, 220};
    case engine::HapticPattern::Warning:
      return {0xFFFF, 0x4000, 400};
  }
  return {0, 0, 0};
}

SDL_GameController* ControllerRumble::Controller() {
  if (!started_) return nullptr;
  // An unplugged controller leaves a stale handle, which is closed before the search for another.
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return controller_;
  if (controller_ != nullptr) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
    if (SDL_IsGameController(i) == SDL_TRUE) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_;
}

bool ControllerRumble::Play(engine::HapticPattern pattern) {
  SDL_GameController* controller = Controller();
  if (controller == nullptr) return false;
  const Rumble rumble = RumbleOf(pattern);
  return SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds) == 0;
}

}  // namespace app::frontend
