#pragma once

#include <glm/vec2.hpp>
#include <set>
#include <string>

namespace engine {

/// Key names as the engine knows them: lower-case letters and digits ("w", "l", "1"), and "escape", "space",
/// "return", "f11", "left", "right", "up", "down".
using KeyName = std::string;

/// The input of one frame, written once per frame by the front end or a test before the frame runs.
///
/// The pointer's changes are written in the order they happened, through PointerPress, PointerMove and
/// PointerRelease. A release ends the pointer input of a frame: whatever the pointer does after it (hover
/// moves, the next press) belongs to the next frame, so that within a frame the press comes first, then the
/// moves, then the release, and a frame that saw a release ends where the pointer went up.
struct InputState {
  bool pointerDown = false;          // the primary pointer went down this frame
  bool pointerHeld = false;          // the primary pointer is down
  bool pointerUp = false;            // the primary pointer was released this frame
  glm::vec2 pointerPosition{};       // screen pixels, origin at the bottom left: where the pointer is now
  glm::vec2 pointerPressPosition{};  // where the pointer went down, when pointerDown is set
  std::set<KeyName> keysDown;        // keys pressed this frame
  std::set<KeyName> keysHeld;

  /// The pointer went down at `at`.
  void PointerPress(glm::vec2 at) {
    pointerPressPosition = at;
    pointerPosition = at;
    pointerDown = true;
    pointerHeld = true;
  }
  /// The pointer moved to `at`, held or not.
  void PointerMove(glm::vec2 at) { pointerPosition = at; }
  /// The pointer went up at `at`.
  void PointerRelease(glm::vec2 at) {
    pointerPosition = at;
    pointerUp = true;
    pointerHeld = false;
  }
  /// False once the frame has seen a release: further pointer changes wait for the next frame.
  bool TakesPointerChanges() const { return !pointerUp; }

  /// Clears the this-frame flags; held state and position remain.
  void EndFrame() {
    pointerDown = false;
    pointerUp = false;
    if (!keysDown.empty()) keysDown.clear();  // most frames: a set's clear costs more than the test
  }
};

/// Read access to the current frame's input, as game code expects it. Button 0 is the primary pointer
/// (left mouse button or a touch).
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  /// Where the primary pointer went down in this frame (meaningful when GetMouseButtonDown(0) holds): a
  /// quick press may have moved on before the frame runs.
  static glm::vec2 pointerPressPosition();
  static bool GetKeyDown(const KeyName& key);
  static bool GetKey(const KeyName& key);
};

}  // namespace engine
