#pragma once

#include <SDL_gamecontroller.h>

#include <cstdint>

#include "engine/Haptics.h"

namespace app::frontend {

/// The game's haptic patterns as rumble on a connected game controller, for the life of this object: it
/// starts SDL's game-controller subsystem (SDL must be started) and takes the haptics callback, so a
/// pattern that the haptics switch lets through rumbles the first connected controller, and does nothing
/// when none is connected. One at a time per process.
class ControllerRumble {
 public:
  /// Strength of the low- and high-frequency motors (0 to 0xFFFF) and how long they run.
  struct Rumble {
    std::uint16_t low;
    std::uint16_t high;
    std::uint32_t milliseconds;
  };

  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  /// A light tick for a selection, a hard knock for an impact, a longer soft buzz for a success and a long
  /// strong one for a warning.
  static Rumble RumbleOf(engine::HapticPattern pattern);
  /// Rumbles the connected controller with `pattern`; false when no controller is connected or it cannot
  /// rumble.
  bool Play(engine::HapticPattern pattern);

 private:
  /// The controller in use, opened on first need and again after it is unplugged; null when none is.
  SDL_GameController* Controller();

  SDL_GameController* controller_ = nullptr;
  bool started_ = false;
};

}  // namespace app::frontend
