#pragma once

#include <SDL_render.h>

#include <memory>
#include <string>

#include "app/frontend/DrawTarget.h"
#include "app/frontend/FrameDrawer.h"

namespace app::frontend {

/// The drawing path onto an SDL renderer (a window's, or the software renderer of an offscreen surface).
class SdlDrawTarget final : public DrawTarget {
 public:
  explicit SdlDrawTarget(SDL_Renderer* renderer) : renderer_(renderer) {}

  bool DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices, bool blend) override;
  void FillRect(const PixelRect& rect, Rgba8 color, bool blend) override;
  void SetClip(const PixelRect* clip) override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
};

/// A frame drawer onto `renderer` with SDL2_ttf text; none, with a message naming the font file, when the
/// font cannot be opened.
std::unique_ptr<FrameDrawer> CreateSdlFrameDrawer(SDL_Renderer* renderer, std::string* error);

}  // namespace app::frontend
