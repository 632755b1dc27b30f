#include "app/frontend/OffscreenTarget.h"

#include <SDL_image.h>

#include <cstring>

namespace app::frontend {
namespace {
constexpr int kMaxSide = 8192;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string* error) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1..8192";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    if (error) *error = std::string("cannot make an image surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::~OffscreenTarget() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

SDL_Color OffscreenTarget::Pixel(int x, int y) {
  SDL_RenderFlush(renderer_);
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  Uint32 value = 0;
  const auto* row =
      static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  SDL_Color c;
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenTarget::WritePng(const std::string& path, std::string* error) {
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace app::frontend
