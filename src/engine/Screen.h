#pragma once

namespace engine {

/// The size of the output in pixels, shared by the cameras and the UI. Defaults to 1280 × 720; the front
/// end sets it from its window, a test from what it needs.
class Screen {
 public:
  static int width();
  static int height();
  /// Sets the size; a width or height below 1 is refused with an error line and changes nothing.
  static void SetSize(int width, int height);
};

}  // namespace engine
