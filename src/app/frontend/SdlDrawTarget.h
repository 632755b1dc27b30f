#pragma once

#include <SDL_render.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frontend/DrawTarget.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/SdlFrameQueue.h"

namespace app::frontend {

/// The drawing path onto an SDL renderer (a window's, or the software renderer of an offscreen surface).
class SdlDrawTarget final : public DrawTarget {
 public:
  /// `surface`, when given, is the software renderer's own output: opaque fills of a held frame are written
  /// into it directly.
  explicit SdlDrawTarget(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~SdlDrawTarget() override;
  SdlDrawTarget(const SdlDrawTarget&) = delete;
  SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

  bool DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices, bool blend) override;
  void FillRects(std::span<const PixelRect> rects, Rgba8 color, bool blend) override;
  void SetClip(const PixelRect* clip) override;
  /// On the software renderer, holds a frame's drawing until its end and then leaves out what opaque
  /// fills drawn later cover (SdlFrameQueue), over the renderer's whole output; other renderers draw as
  /// each call comes.
  void BeginFrame(int width, int height) override;
  void EndFrame() override;
  /// Copies `texture` whole onto `at`, its colour and alpha multiplied by `tint`.
  void CopyTexture(SDL_Texture* texture, const PixelRect& at, Rgba8 tint);

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  /// Draws `rect` (whole pixels) in `c` as a copy of a plain texture; false when no texture could be made.
  bool CopyPlain(const PixelRect& rect, Rgba8 c);
  /// The plain textures' format: the render target's channel order, without alpha.
  Uint32 PlainFormat() const;
  /// A copy of `source` of `texture` onto `target`; false when the renderer refused it.
  bool Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Rgba8 tint);
  /// Destroys `texture` once no held drawing uses it.
  void Retire(SDL_Texture* texture);

  /// Translucent rectangles at least this wide go through a plain texture (a copy costs a few narrow rows).
  static constexpr float kWideCopy = 160.0f;
  static constexpr std::size_t kPlainsKept = 8;
  struct Plain {
    Uint32 rgb;
    int width;
    int height;
    SDL_Texture* texture;
  };

  SDL_Renderer* renderer_;
  std::vector<SDL_FRect> rows_;
  std::vector<Plain> plains_;
  SDL_PixelFormat* plainFormat_ = nullptr;
  bool software_ = false;
  SdlFrameQueue queue_;
  std::vector<SDL_Texture*> retired_;
};

/// A frame drawer onto `renderer` (a software renderer's output `surface`, if known) with SDL2_ttf text;
/// none, with a message naming the font file, when the font cannot be opened.
std::unique_ptr<FrameDrawer> CreateSdlFrameDrawer(SDL_Renderer* renderer, std::string* error,
                                                  SDL_Surface* surface = nullptr);

}  // namespace app::frontend
