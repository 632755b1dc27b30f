#pragma once

#include <glm/vec2.hpp>
#include <set>
#include <string>

namespace engine {

/// Key names as the engine knows them: lower-case letters and digits ("w", "l", "1"), and "escape", "space",
/// "return", "f11", "left", "right", "up", "down".
using KeyName = std::string;

/// The input of one frame, written once per frame by the front end or a test before the frame runs.
struct InputState {
  bool pointerDown = false;     // the primary pointer went down this frame
  bool pointerHeld = false;     // the primary pointer is down
  bool pointerUp = false;       // the primary pointer was released this frame
  glm::vec2 pointerPosition{};  // screen pixels, origin at the bottom left
  std::set<KeyName> keysDown;   // keys pressed this frame
  std::set<KeyName> keysHeld;

  /// Clears the this-frame flags; held state and position remain.
  void EndFrame() {
    pointerDown = false;
    pointerUp = false;
    keysDown.clear();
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
  static bool GetKeyDown(const KeyName& key);
  static bool GetKey(const KeyName& key);
};

}  // namespace engine
