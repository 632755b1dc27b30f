#pragma once

#include <SDL_render.h>
#include <SDL_surface.h>

#include <memory>
#include <string>

#include "app/frontend/SdlDrawTarget.h"

namespace app::frontend {

/// A software renderer drawing into an RGBA surface of a fixed size: draws without any display, for
/// screenshots, tests and benchmarks. Needs an open SdlContext.
class OffscreenTarget {
 public:
  /// None, with a one-line reason in `error`, for a size outside 1..8192 or when SDL refuses.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string* error);
  /// The surface's pixel format.
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  /// The drawing path onto this surface.
  SdlDrawTarget& backend() { return backend_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  /// The colour at pixel (x, y), top-left origin, once everything drawn so far has reached the surface;
  /// transparent black outside the surface.
  SDL_Color Pixel(int x, int y);
  /// Writes the surface as PNG; false with a message naming the file when it cannot be written.
  bool WritePng(const std::string& path, std::string* error);

 private:
  OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer)
      : surface_(surface), renderer_(renderer), backend_(renderer, surface) {}

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SdlDrawTarget backend_;
};

}  // namespace app::frontend
