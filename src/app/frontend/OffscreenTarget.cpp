/*
 * Sets up SDL's software renderer on a surface in memory, reads single pixels back and saves the
 * whole image as PNG. Create makes the surface first and then the renderer that draws into it, and
 * the destructor takes them down in reverse. Pixel and WritePng flush the renderer before they
 * touch the bytes, because SDL may still hold queued draw commands.
 */
#include "app/frontend/OffscreenTarget.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/frontend/PngEncoder.h"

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (surface == nullptr) {
    if (error) *error = std::string("cannot make an image surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    // No OffscreenTarget owns the surface yet, so it is freed by hand on this path.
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
  // Rows are `pitch` bytes apart, which may exceed width * 4: with a pitch of 64, pixel (3, 2)
  // starts at byte 2 * 64 + 3 * 4 = 140.
  const auto* row =
      static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  SDL_Color c;
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenTarget::WritePng(const std::string& path, std::string* error) {
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
    if (error) *error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  // The surface is RGBA32: bytes in R, G, B, A order whatever the machine's byte order.
  const std::string png = EncodePng(static_cast<const std::uint8_t*>(surface_->pixels), surface_->w,
                                    surface_->h, surface_->pitch);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Kept now because fclose may change errno; the message uses the later value only when the close
  // alone failed.
  const int writeErrno = errno;
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!written || !closed) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

}  // namespace app::frontend
