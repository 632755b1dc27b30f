/*
 * Feeds mouse and finger events into one shared input state so that it sees a single press at a
 * time. Press claims ownership, Move and Lift test it, and Lift or Release gives it up, so a
 * PointerRelease is sent only to end an accepted press. Positions pass through unchanged and must
 * already be engine pixels, as WindowToPixels yields.
 */
#include "app/frontend/PointerMapper.h"

#include <algorithm>

namespace app::frontend {

glm::vec2 PointerMapper::WindowToPixels(float x, float y, const Viewport& viewport) {
  // With 2560 pixels across a 1280 wide window the factor is 2, so x = 100 becomes 200. The lower
  // bound of 1 keeps a window of zero size from dividing by zero.
  const float sx =
      static_cast<float>(viewport.pixelWidth) / static_cast<float>(std::max(1, viewport.windowWidth));
  const float sy =
      static_cast<float>(viewport.pixelHeight) / static_cast<float>(std::max(1, viewport.windowHeight));
  const auto width = static_cast<float>(viewport.pixelWidth);
  const auto height = static_cast<float>(viewport.pixelHeight);
  // While a button is held the mouse is still reported beyond the window's edges.
  return {std::clamp(x * sx, 0.0f, width), std::clamp(height - y * sy, 0.0f, height)};
}

// The id counts for fingers only; a mouse event matches on its source alone.
bool PointerMapper::Owns(PointerSource source, std::int64_t id) const {
  if (source == PointerSource::Mouse) return owner_ == Owner::Mouse;
  return owner_ == Owner::Finger && finger_ == id;
}

bool PointerMapper::Press(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state) {
  if (owner_ != Owner::None) return false;
  owner_ = source == PointerSource::Mouse ? Owner::Mouse : Owner::Finger;
  finger_ = id;
  state.PointerPress(at);
  return true;
}

bool PointerMapper::Move(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state) {
  // A finger's press is not taken over by the mouse.
  const bool moves = source == PointerSource::Mouse ? owner_ != Owner::Finger : Owns(source, id);
  if (moves) state.PointerMove(at);
  return moves;
}

bool PointerMapper::Lift(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state) {
  if (!Owns(source, id)) return false;
  state.PointerRelease(at);
  owner_ = Owner::None;
  return true;
}

void PointerMapper::Release(engine::InputState& state) {
  if (owner_ == Owner::None) return;
  // No event brings a position here, so the press ends where the pointer was last.
  state.PointerRelease(state.pointerPosition);
  owner_ = Owner::None;
}

}  // namespace app::frontend
