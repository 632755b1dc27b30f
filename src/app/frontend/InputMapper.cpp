/*
 * Translates SDL events into changes of the engine's input state. Apply sorts an event by type to
 * the mouse, finger or key handler; the first two convert its position to engine pixels and pass
 * it to one shared PointerMapper under a source and an id, while keys go straight into the state's
 * name sets. The static helpers change nothing, so they can be asked about an event before it is
 * applied.
 */
#include "app/frontend/InputMapper.h"

#include <algorithm>

namespace app::frontend {

// SDL's letter and digit codes are consecutive, so the offset from the first gives the character:
// SDLK_c is 2 past SDLK_a and yields "c". Both Enter keys share one name.
std::optional<engine::KeyName> InputMapper::KeyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return engine::KeyName(1, static_cast<char>('a' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return engine::KeyName(1, static_cast<char>('0' + (key - SDLK_0)));
  switch (key) {
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    case SDLK_F11:
      return "f11";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    default:
      return std::nullopt;
  }
}

bool InputMapper::IsPointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return true;
    default:
      return false;
  }
}

// Scales without flipping y, unlike the handlers that feed the engine. With a window 800 wide and
// an output 1600 pixels wide, a click at x 100 gives 200.
std::optional<glm::vec2> InputMapper::PressPoint(const SDL_Event& event, const Viewport& viewport) {
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    // The floor of 1 avoids a division by zero when the window has no size.
    const float sx =
        static_cast<float>(viewport.pixelWidth) / static_cast<float>(std::max(1, viewport.windowWidth));
    const float sy =
        static_cast<float>(viewport.pixelHeight) / static_cast<float>(std::max(1, viewport.windowHeight));
    return glm::vec2{static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy};
  }
  if (event.type == SDL_FINGERDOWN) {
    return glm::vec2{event.tfinger.x * static_cast<float>(viewport.pixelWidth),
                     event.tfinger.y * static_cast<float>(viewport.pixelHeight)};
  }
  return std::nullopt;
}

// Key events are not held back, even after the pointer's release.
bool InputMapper::WaitsForNextFrame(const SDL_Event& event, const engine::InputState& state) {
  return IsPointer(event) && !state.TakesPointerChanges();
}

void InputMapper::Release(engine::InputState& state) {
  pointer_.Release(state);
}

bool InputMapper::ApplyMouse(const SDL_Event& event, engine::InputState& state, const Viewport& viewport) {
  // Mouse events SDL makes up from touches would press the pointer twice; fingers arrive on their own.
  const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  if (which == SDL_TOUCH_MOUSEID) return false;
  if (event.type == SDL_MOUSEMOTION) {
    return pointer_.Move(
        PointerSource::Mouse, 0,
        WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), viewport),
        state);
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.button != SDL_BUTTON_LEFT) return false;
  const glm::vec2 at = WindowToPixels(static_cast<float>(button.x), static_cast<float>(button.y), viewport);
  if (event.type == SDL_MOUSEBUTTONDOWN) return pointer_.Press(PointerSource::Mouse, 0, at, state);
  // Motion and button-down are dealt with above, so what Apply can still send here is a button-up.
  return pointer_.Lift(PointerSource::Mouse, 0, at, state);
}

// SDL measures y from the top and the engine from the bottom, hence the flip: y 0.25 in an output
// 800 pixels high becomes 600.
bool InputMapper::ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::InputState& state,
                              const Viewport& viewport) {
  // Finger coordinates are fractions of the window; a finger that slides off it stays at the edge.
  const glm::vec2 at{std::clamp(finger.x, 0.0f, 1.0f) * static_cast<float>(viewport.pixelWidth),
                     (1.0f - std::clamp(finger.y, 0.0f, 1.0f)) * static_cast<float>(viewport.pixelHeight)};
  if (type == SDL_FINGERDOWN) return pointer_.Press(PointerSource::Finger, finger.fingerId, at, state);
  if (type == SDL_FINGERMOTION) return pointer_.Move(PointerSource::Finger, finger.fingerId, at, state);
  return pointer_.Lift(PointerSource::Finger, finger.fingerId, at, state);
}

bool InputMapper::ApplyKey(const SDL_KeyboardEvent& key, engine::InputState& state) {
  const auto name = KeyName(key.keysym.sym);
  if (!name) return false;
  // A release leaves keysDown alone, so a press and release applied one after the other still
  // leave the name there.
  if (key.type == SDL_KEYUP) {
    state.keysHeld.erase(*name);
    return true;
  }
  // Auto-repeat would enter a key that is merely held into keysDown again, as if newly pressed.
  if (key.repeat != 0) return false;
  state.keysDown.insert(*name);
  state.keysHeld.insert(*name);
  return true;
}

bool InputMapper::Apply(const SDL_Event& event, engine::InputState& state, const Viewport& viewport) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return ApplyMouse(event, state, viewport);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return ApplyFinger(event.tfinger, event.type, state, viewport);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return ApplyKey(event.key, state);
    default:
      return false;
  }
}

}  // namespace app::frontend
