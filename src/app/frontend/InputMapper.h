#pragma once

#include <SDL_events.h>

#include <optional>

#include "app/frontend/PointerMapper.h"
#include "engine/Input.h"

namespace app::frontend {

/// Turns SDL events into the engine's input state: mouse and touch drive the one primary pointer through
/// PointerMapper, keys go in by name.
class InputMapper {
 public:
  /// Applies one event to `state`; returns whether the event was input the engine uses.
  bool Apply(const SDL_Event& event, engine::InputState& state, const Viewport& viewport);
  /// True when `event` is pointer input that `state` can no longer take this frame (it has seen a
  /// release): the event, and those after it, are for the next frame.
  static bool WaitsForNextFrame(const SDL_Event& event, const engine::InputState& state);
  /// True for mouse and finger events.
  static bool IsPointer(const SDL_Event& event);
  /// Where a left-button or finger press went down, in output pixels (top-left origin); none for any other
  /// event.
  static std::optional<glm::vec2> PressPoint(const SDL_Event& event, const Viewport& viewport);
  /// Forgets the pointer's owner (the window lost focus mid-press): the press ends as a release.
  void Release(engine::InputState& state);

  /// The engine's name of an SDL key ("a", "7", "escape", "f11"...), or none for keys the engine ignores.
  static std::optional<engine::KeyName> KeyName(SDL_Keycode key);
  /// A window position as engine pixels (origin bottom left), held inside the window.
  static glm::vec2 WindowToPixels(float x, float y, const Viewport& viewport) {
    return PointerMapper::WindowToPixels(x, y, viewport);
  }

 private:
  bool ApplyMouse(const SDL_Event& event, engine::InputState& state, const Viewport& viewport);
  bool ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::InputState& state,
                   const Viewport& viewport);
  bool ApplyKey(const SDL_KeyboardEvent& key, engine::InputState& state);

  PointerMapper pointer_;
};

}  // namespace app::frontend
