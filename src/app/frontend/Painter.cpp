#include "app/frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/SdlColor.h"

namespace app::frontend {

void Painter::Fan(std::span<const glm::vec2> points, const SDL_Color* colors, SDL_Color single) {
  if (points.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    vertices_.push_back({{points[i].x, points[i].y}, colors ? colors[i] : single, {0.0f, 0.0f}});
  }
  for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k)
    indices_.insert(indices_.end(), {0, k, k + 1});
  // Opaque shapes skip blending, which the software renderer pays for by the pixel.
  bool opaque = true;
  for (const SDL_Vertex& v : vertices_) opaque = opaque && v.color.a == 255;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::FillRect(SDL_FRect r, glm::vec4 color) {
  if (r.w <= 0.0f || r.h <= 0.0f || color.w <= 0.0f) return;
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  rows_.assign(1, {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0});
  FillRows(color);
}

void Painter::FillGradient(SDL_FRect r, glm::vec4 top, glm::vec4 bottom) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  // Bands of solid rows: far cheaper for the software renderer than one interpolated quad, and as smooth
  // to the eye at two rows a band.
  constexpr float kBand = 2.0f;
  const bool opaque = top.w >= 1.0f && bottom.w >= 1.0f;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  for (float y = 0.0f; y < r.h; y += kBand) {
    const float t = std::min(1.0f, (y + kBand * 0.5f) / r.h);
    const SDL_Color c = ToSdl(top + (bottom - top) * t);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect band{r.x, r.y + y, r.w, std::min(kBand, r.h - y)};
    SDL_RenderFillRectF(renderer_, &band);
  }
}

void Painter::FillRoundedRect(SDL_FRect r, float radius, glm::vec4 color) {
  if (r.w <= 0.0f || r.h <= 0.0f || color.w <= 0.0f) return;
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  const float rad = std::floor(std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f));
  rows_.clear();
  // The rounded rows of the top and bottom, one rectangle for the straight middle.
  for (float j = 0.0f; j < rad; j += 1.0f) {
    const float dy = rad - (j + 0.5f);
    const float inset = std::round(rad - std::sqrt(rad * rad - dy * dy));
    rows_.push_back({x0 + inset, y0 + j, x1 - x0 - 2 * inset, 1.0f});
    rows_.push_back({x0 + inset, y1 - 1.0f - j, x1 - x0 - 2 * inset, 1.0f});
  }
  rows_.push_back({x0, y0 + rad, x1 - x0, y1 - y0 - 2 * rad});
  FillRows(color);
}

void Painter::FillEllipse(SDL_FRect b, glm::vec4 color) {
  if (b.w <= 0.0f || b.h <= 0.0f || color.w <= 0.0f) return;
  const float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f;
  const float rx = b.w * 0.5f, ry = b.h * 0.5f;
  rows_.clear();
  for (float y = std::round(b.y); y < b.y + b.h; y += 1.0f) {
    const float t = (y + 0.5f - cy) / ry;
    if (t <= -1.0f || t >= 1.0f) continue;
    const float half = rx * std::sqrt(1.0f - t * t);
    const float left = std::round(cx - half);
    rows_.push_back({left, y, std::round(cx + half) - left, 1.0f});
  }
  FillRows(color);
}

void Painter::FillRows(glm::vec4 color) {
  // Whole-pixel rows filled as rectangles: the software renderer fills and blends a row at a time, while a
  // triangle costs it every pixel of the triangle's bounding box.
  const SDL_Color c = ToSdl(color);
  std::erase_if(rows_, [this, c](const SDL_FRect& row) {
    return row.w < 1.0f || row.h < 1.0f || (c.a < 255 && row.w >= kWideCopy && CopyPlain(row, c));
  });
  if (rows_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectsF(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

void Painter::FillCircle(glm::vec2 centre, float radius, glm::vec4 color) {
  FillEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, color);
}

void Painter::FillPolygon(std::span<const glm::vec2> points, glm::vec4 color) {
  if (color.w <= 0.0f) return;
  Fan(points, nullptr, ToSdl(color));
}

void Painter::Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  if (length <= 0.0f || width <= 0.0f) return;
  const glm::vec2 n = glm::vec2{-d.y, d.x} / length * (width * 0.5f);
  const glm::vec2 points[] = {from + n, to + n, to - n, from - n};
  FillPolygon(points, color);
}

Painter::~Painter() {
  for (const Plain& plain : plains_) SDL_DestroyTexture(plain.texture);
  if (plainFormat_ != nullptr) SDL_FreeFormat(plainFormat_);
}

Uint32 Painter::PlainFormat() const {
  // The software renderer has its fast blend only between surfaces of the same channel order: the
  // window's, or an offscreen target's.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  const Uint32 target = window != nullptr ? SDL_GetWindowPixelFormat(window) : OffscreenTarget::kFormat;
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) != SDL_TRUE || bpp != 32)
    return Uint32{SDL_PIXELFORMAT_RGB888};
  const Uint32 opaque = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
  return opaque != SDL_PIXELFORMAT_UNKNOWN ? opaque : Uint32{SDL_PIXELFORMAT_RGB888};
}

bool Painter::CopyPlain(const SDL_FRect& rect, SDL_Color c) {
  // A large translucent area as a copy of a plain texture faded by its alpha: the software renderer blends
  // such a copy several times faster than a blended fill. One texture per colour, kept for later frames.
  if (plainFormat_ == nullptr) plainFormat_ = SDL_AllocFormat(PlainFormat());
  if (plainFormat_ == nullptr) return false;
  const Uint32 rgb = SDL_MapRGB(plainFormat_, c.r, c.g, c.b);
  const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
  auto plain = std::find_if(plains_.begin(), plains_.end(), [rgb](const Plain& p) { return p.rgb == rgb; });
  if (plain == plains_.end() || plain->width < w || plain->height < h) {
    const int width = plain == plains_.end() ? w : std::max(w, plain->width);
    const int height = plain == plains_.end() ? h : std::max(h, plain->height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, plainFormat_->format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return false;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (plain == plains_.end()) {
      if (plains_.size() >= kPlainsKept) {
        SDL_DestroyTexture(plains_.front().texture);
        plains_.erase(plains_.begin());
      }
      plains_.push_back({rgb, width, height, texture});
      plain = plains_.end() - 1;
    } else {
      SDL_DestroyTexture(plain->texture);
      *plain = {rgb, width, height, texture};
    }
  }
  SDL_SetTextureAlphaMod(plain->texture, c.a);
  const SDL_Rect source{0, 0, w, h};
  const SDL_FRect target{rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)};
  return SDL_RenderCopyF(renderer_, plain->texture, &source, &target) == 0;
}

}  // namespace app::frontend
