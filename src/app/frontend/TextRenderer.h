#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// Horizontal placement of text in its box.
enum class TextAnchor { Left, Center, Right };

/// Text of the drawing path, in DejaVu Sans Bold (Debian's fonts-dejavu-core): each backend draws it its own
/// way (SDL2_ttf textures on the desktop, the canvas' text in the browser) with the same sizes and placing.
class TextRenderer {
 public:
  /// The font every text uses.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  virtual ~TextRenderer() = default;
  /// Size in pixels of `text` with lines `lineHeight` pixels apart, wrapped at `wrapWidth` pixels (0: lines
  /// break only at '\n').
  virtual glm::ivec2 Measure(const std::string& text, float lineHeight, int wrapWidth = 0) = 0;
  /// Draws `text` with lines `lineHeight` pixels apart in `color` (0..1 RGBA) inside the box at (x, y) of
  /// size (w, h) (top-left origin): centred vertically, placed horizontally by `anchor`, wrapped at the box
  /// width when `wrap`. A dark `outline` of that many pixels keeps labels readable over any background.
  virtual void Draw(const std::string& text, float lineHeight, glm::vec4 color, PixelRect box,
                    TextAnchor anchor, bool wrap, int outline = 0) = 0;
  /// Ends a frame: texts not drawn for a while are forgotten, so memory stays bounded.
  virtual void EndFrame() = 0;
};

}  // namespace app::frontend
