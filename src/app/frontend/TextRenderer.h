#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace app::frontend {

/// Horizontal placement of text in its box.
enum class TextAnchor { Left, Center, Right };

/// Text drawn with SDL2_ttf in DejaVu Sans Bold (Debian's fonts-dejavu-core). Sizes snap to a ladder (exact
/// up to 24 points, coarser above), a font is opened once per size, and every distinct text becomes one white
/// texture tinted at draw time; fonts and textures not used for a while are freed, so labels that grow and
/// shrink with the camera keep memory bounded.
class TextRenderer {
 public:
  /// The font every text uses.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// None, with a message naming the font file, when it cannot be opened.
  static std::unique_ptr<TextRenderer> Open(SDL_Renderer* renderer, std::string* error);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Size in pixels of `text` with lines `lineHeight` pixels apart, wrapped at `wrapWidth` pixels (0: lines
  /// break only at '\n').
  glm::ivec2 Measure(const std::string& text, float lineHeight, int wrapWidth = 0);
  /// Draws `text` with lines `lineHeight` pixels apart in `color` (0..1 RGBA) inside the box at (x, y) of
  /// size (w, h) (top-left origin): centred vertically, placed horizontally by `anchor`, wrapped at the box
  /// width when `wrap`. A dark `outline` of that many pixels keeps labels readable over any background.
  void Draw(const std::string& text, float lineHeight, glm::vec4 color, SDL_FRect box, TextAnchor anchor,
            bool wrap, int outline = 0);
  /// Ends a frame: frees the textures of texts not drawn in the last few frames, and fonts not used for
  /// longer.
  void EndFrame();
  std::size_t openFonts() const { return fonts_.size(); }
  std::size_t cachedTexts() const { return textures_.size(); }

 private:
  struct Key {
    std::string text;
    int size;
    int wrap;
    int outline;
    TextAnchor anchor;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
  };

  TextRenderer(SDL_Renderer* renderer, TTF_Font* probe);
  TTF_Font* Font(int size, int outline);
  int PointSize(float lineHeight) const;
  Entry* Texture(const Key& key);

  SDL_Renderer* renderer_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    long lastUsed = 0;
  };

  std::map<std::pair<int, int>, OpenFont> fonts_;  // by point size and outline
  std::map<Key, Entry> textures_;
  long frame_ = 0;
  float lineSkipPerPoint_ = 1.0f;
};

}  // namespace app::frontend
