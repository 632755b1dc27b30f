#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/frontend/TextRenderer.h"

namespace app::frontend {

/// Text drawn with SDL2_ttf. Sizes snap to a ladder (exact
/// up to 24 points, coarser above), a font is opened once per size, and every distinct text becomes one white
/// texture tinted at draw time; fonts and textures not used for a while are freed, so labels that grow and
/// shrink with the camera keep memory bounded.
class SdlTextRenderer final : public TextRenderer {
 public:
  /// None, with a message naming the font file, when it cannot be opened.
  static std::unique_ptr<SdlTextRenderer> Open(SDL_Renderer* renderer, std::string* error);
  ~SdlTextRenderer() override;
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  glm::ivec2 Measure(const std::string& text, float lineHeight, int wrapWidth = 0) override;
  void Draw(const std::string& text, float lineHeight, glm::vec4 color, PixelRect box, TextAnchor anchor,
            bool wrap, int outline = 0) override;
  /// Frees the textures of texts not drawn in the last few frames, and fonts not used for longer.
  void EndFrame() override;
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

  SdlTextRenderer(SDL_Renderer* renderer, TTF_Font* probe);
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
