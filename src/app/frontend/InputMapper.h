#pragma once

#include <SDL_events.h>

#include <optional>

#include "engine/Input.h"

namespace app::frontend {

/// Size of the drawable area in window coordinates (what mouse events use) and in output pixels (what the
/// engine's screen and pointer use); they differ on high-DPI displays.
struct Viewport {
  int windowWidth = 1280;
  int windowHeight = 720;
  int pixelWidth = 1280;
  int pixelHeight = 720;
};

/// Turns SDL events into the engine's input state. Mouse and touch both drive one primary pointer: the left
/// mouse button or the first finger down owns it until released; other buttons and fingers are ignored.
/// Positions become output pixels with the origin at the bottom left, as the engine and its rays expect, and
/// stay inside the window: a drag that leaves the window holds the pointer at its edge.
class InputMapper {
 public:
  /// Applies one event to `state`; returns whether the event was input the engine uses.
  bool Apply(const SDL_Event& event, engine::InputState& state, const Viewport& viewport);
  /// True when `event` is pointer input that `state` can no longer take this frame (it has seen a
  /// release): the event, and those after it, are for the next frame.
  static bool WaitsForNextFrame(const SDL_Event& event, const engine::InputState& state);
  /// Forgets the pointer's owner (the window lost focus mid-press): the press ends as a release.
  void Release(engine::InputState& state);

  /// The engine's name of an SDL key ("a", "7", "escape", "f11"...), or none for keys the engine ignores.
  static std::optional<engine::KeyName> KeyName(SDL_Keycode key);
  /// A window position as engine pixels (origin bottom left), held inside the window.
  static glm::vec2 WindowToPixels(float x, float y, const Viewport& viewport);

 private:
  enum class Owner { None, Mouse, Finger };

  void Lift(engine::InputState& state, glm::vec2 position);
  bool ApplyMouse(const SDL_Event& event, engine::InputState& state, const Viewport& viewport);
  bool ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::InputState& state,
                   const Viewport& viewport);
  bool ApplyKey(const SDL_KeyboardEvent& key, engine::InputState& state);

  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
};

}  // namespace app::frontend
