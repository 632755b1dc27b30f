#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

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

/// Where a pointer event comes from: the mouse, or one finger (or pen) among several, told apart by its id.
enum class PointerSource { Mouse, Finger };

/// The one primary pointer of the engine's input, driven by mouse and touch alike, whatever the platform's
/// events: the left mouse button or the first finger down owns it until released; other buttons and fingers
/// are ignored. Positions are output pixels with the origin at the bottom left, as the engine and its rays
/// expect.
class PointerMapper {
 public:
  /// A press of the left mouse button or of finger `id`; false when another one owns the pointer.
  bool Press(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state);
  /// A move: the mouse moves the pointer also without a press (hover) unless a finger holds it; a finger
  /// moves it only while it owns it.
  bool Move(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state);
  /// The owner's release; false for any other.
  bool Lift(PointerSource source, std::int64_t id, glm::vec2 at, engine::InputState& state);
  /// Forgets the pointer's owner (the window lost focus mid-press): the press ends as a release.
  void Release(engine::InputState& state);

  /// A window position (top-left origin) as engine pixels (origin bottom left), held inside the window: a
  /// drag that leaves the window holds the pointer at its edge.
  static glm::vec2 WindowToPixels(float x, float y, const Viewport& viewport);

 private:
  enum class Owner { None, Mouse, Finger };

  bool Owns(PointerSource source, std::int64_t id) const;

  Owner owner_ = Owner::None;
  std::int64_t finger_ = 0;
};

}  // namespace app::frontend
