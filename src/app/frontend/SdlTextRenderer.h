#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/frontend/TextRenderer.h"

namespace app::frontend {

class SdlDrawTarget;

/// Text drawn with SDL2_ttf onto an SDL renderer: a font is opened once per size and outline and closed when
/// not used for a while; each text is a texture.
class SdlTextRenderer final : public TextRenderer {
 public:
  /// None, with a message naming the font file, when it cannot be opened. With a `target`, texts are
  /// shown through it, so that they take their turn among its held drawing.
  static std::unique_ptr<SdlTextRenderer> Open(SDL_Renderer* renderer, std::string* error,
                                               SdlDrawTarget* target = nullptr);
  ~SdlTextRenderer() override;

  /// Also closes fonts not used for longer than their texts.
  void EndFrame() override;
  std::size_t openFonts() const { return fonts_.size(); }

 private:
  struct OpenFont {
    TTF_Font* font = nullptr;
    long lastUsed = 0;
  };

  SdlTextRenderer(SDL_Renderer* renderer, TTF_Font* probe, SdlDrawTarget* target);
  TTF_Font* Font(int size, int outline);

  std::optional<Picture> Make(const Key& key) override;
  void Show(const Picture& picture, const PixelRect& at, Rgba8 tint) override;
  void Free(const Picture& picture) override;

  SDL_Renderer* renderer_;
  SdlDrawTarget* target_;
  std::map<std::pair<int, int>, OpenFont> fonts_;  // by point size and outline
};

}  // namespace app::frontend
