#pragma once

#include "app/frontend/DrawTarget.h"

#include <optional>

#include "app/frontend/PointerMapper.h"

namespace app::frontend {

class Painter;
class TextRenderer;

/// What the desktop ad service puts on the screen, over everything the game draws: the full-screen
/// advertisement with its remaining time and, where its kind has one, a close control; the banner at its
/// edge; the mediation debugger's screen. The front end takes the pointer from the game while an
/// advertisement or the debugger covers it, and for presses on the banner.
class AdOverlay {
 public:
  /// Where the parts sit on a screen of `width` by `height` pixels (top-left origin).
  struct Layout {
    PixelRect card;         // the full-screen advertisement's card
    PixelRect closeButton;  // its close control
    PixelRect banner;       // a bottom banner
  };
  static Layout LayoutFor(int width, int height);

  /// Draws what the service shows now; nothing when the installed service is not the desktop one.
  static void Draw(Painter& painter, TextRenderer& text, int width, int height);

  /// True when the overlay takes a pointer event from the game; `press` is where a press went down (output
  /// pixels, top-left origin), none for a move or a release. A press on the close control closes the
  /// advertisement, elsewhere on it counts as a click, and any press closes the debugger; a press on the
  /// banner clicks it.
  static bool TakesPointer(std::optional<glm::vec2> press, const Viewport& viewport);
};

}  // namespace app::frontend
