#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// Horizontal placement of text in its box.
enum class TextAnchor { Left, Center, Right };

/// Text of the drawing path in DejaVu Sans Bold (Debian's fonts-dejavu-core). Sizes snap to a ladder (exact
/// up to 24 points, coarser above) and every distinct text becomes one white picture tinted at draw time;
/// pictures not drawn for a while are freed, so labels that grow and shrink with the camera keep memory
/// bounded. Each backend makes and shows the pictures its own way (SDL2_ttf textures on the desktop, the
/// canvas' text drawing in the browser); sizes, wrapping, placing and outlines are the same everywhere.
class TextRenderer {
 public:
  /// The font every text uses.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  virtual ~TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Size in pixels of `text` with lines `lineHeight` pixels apart, wrapped at `wrapWidth` pixels (0: lines
  /// break only at '\n').
  glm::ivec2 Measure(const std::string& text, float lineHeight, int wrapWidth = 0);
  /// Draws `text` with lines `lineHeight` pixels apart in `color` (0..1 RGBA) inside the box at (x, y) of
  /// size (w, h) (top-left origin): centred vertically, placed horizontally by `anchor`, wrapped at the box
  /// width when `wrap`. A dark `outline` of that many pixels keeps labels readable over any background.
  void Draw(const std::string& text, float lineHeight, glm::vec4 color, PixelRect box, TextAnchor anchor,
            bool wrap, int outline = 0);
  /// Ends a frame: frees the pictures of texts not drawn in the last few frames.
  virtual void EndFrame();
  std::size_t cachedTexts() const { return pictures_.size(); }

 protected:
  /// What a picture shows: the text at a point size, wrapped at `wrap` pixels (0: at '\n' only), with its
  /// lines aligned by `anchor`, grown by an `outline` of that many pixels on every side.
  struct Key {
    std::string text;
    int size;
    int wrap;
    int outline;
    TextAnchor anchor;
    bool operator<(const Key& other) const {
      return std::tie(text, size, wrap, outline, anchor) <
             std::tie(other.text, other.size, other.wrap, other.outline, other.anchor);
    }
  };
  /// A backend's picture of a text.
  struct Picture {
    std::uintptr_t handle = 0;
    int width = 0;
    int height = 0;
  };

  /// `lineSkipPerPoint`: the font's line distance in pixels per point of size.
  explicit TextRenderer(float lineSkipPerPoint) : lineSkipPerPoint_(lineSkipPerPoint) {}

  /// The text of `key` in white on transparent; none when it cannot be made.
  virtual std::optional<Picture> Make(const Key& key) = 0;
  /// Shows `picture` stretched over `at`, tinted by `tint` (colour and alpha multiplied).
  virtual void Show(const Picture& picture, const PixelRect& at, Rgba8 tint) = 0;
  virtual void Free(const Picture& picture) = 0;
  /// Frees every picture; a backend calls it from its destructor.
  void FreeAll();
  long frame() const { return frame_; }

 private:
  struct Entry {
    Picture picture;
    long lastUsed = 0;
  };

  int PointSize(float lineHeight) const;
  const Picture* Find(const Key& key);

  std::map<Key, Entry> pictures_;
  long frame_ = 0;
  float lineSkipPerPoint_;
};

}  // namespace app::frontend
