/*
 * Carries out the drawing calls through an SDL renderer, either at once or through a queue.
 * BeginFrame starts the queue when the renderer is a software one with a plain setup; from then
 * until EndFrame, triangles, fills, copies and clips go into it, and otherwise straight to SDL.
 * Wide translucent fills become copies of cached single-colour textures. A texture dropped while
 * the queue is active is kept until EndFrame has finished the queue.
 */
#include "app/frontend/SdlDrawTarget.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/SdlTextRenderer.h"

namespace app::frontend {

// The drawing path's vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), queue_(renderer, surface) {
  SDL_RendererInfo info;
  // A failed query counts as not software, which leaves the queue unused and drawing direct.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlDrawTarget::DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                  bool blend) {
  if (queue_.active()) return queue_.Triangles(vertices, indices, blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                            static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size())) == 0;
}

SdlDrawTarget::~SdlDrawTarget() {
  // Queued copies may still refer to the cached textures, so the queue is finished before they are
  // destroyed.
  EndFrame();
  for (const Plain& plain : plains_) SDL_DestroyTexture(plain.texture);
  if (plainFormat_ != nullptr) SDL_FreeFormat(plainFormat_);
}

void SdlDrawTarget::FillRects(std::span<const PixelRect> rects, Rgba8 color, bool blend) {
  // Rows filled as rectangles: the software renderer fills and blends a row at a time, while a triangle
  // costs it every pixel of the triangle's bounding box.
  rows_.clear();
  for (const PixelRect& r : rects) {
    // When no plain texture can be had, the rectangle falls through to the ordinary fill below.
    if (blend && r.w >= kWideCopy && CopyPlain(r, color)) continue;
    rows_.push_back({r.x, r.y, r.w, r.h});
  }
  if (rows_.empty()) return;
  if (queue_.active()) {
    queue_.Rects(rows_, color, blend);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectsF(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

Uint32 SdlDrawTarget::PlainFormat() const {
  // The software renderer has its fast blend only between surfaces of the same channel order: the
  // window's, or an offscreen target's.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  const Uint32 target = window != nullptr ? SDL_GetWindowPixelFormat(window) : OffscreenTarget::kFormat;
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) != SDL_TRUE || bpp != 32)
    return Uint32{SDL_PIXELFORMAT_RGB888};
  // An alpha mask of 0 asks for the same channel order without alpha: ARGB8888 becomes RGB888. The
  // textures are opaque, and their fading comes from the alpha given at copy time.
  const Uint32 opaque = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
  return opaque != SDL_PIXELFORMAT_UNKNOWN ? opaque : Uint32{SDL_PIXELFORMAT_RGB888};
}

bool SdlDrawTarget::CopyPlain(const PixelRect& rect, Rgba8 c) {
  // A large translucent area as a copy of a plain texture faded by its alpha: the software renderer blends
  // such a copy several times faster than a blended fill. One texture per colour, kept for later frames.
  if (plainFormat_ == nullptr) plainFormat_ = SDL_AllocFormat(PlainFormat());
  if (plainFormat_ == nullptr) return false;
  const Uint32 rgb = SDL_MapRGB(plainFormat_, c.r, c.g, c.b);
  const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
  // The lookup is by colour without alpha, so one texture serves all opacities of that colour.
  auto plain = std::find_if(plains_.begin(), plains_.end(), [rgb](const Plain& p) { return p.rgb == rgb; });
  if (plain == plains_.end() || plain->width < w || plain->height < h) {
    // A texture that is too small grows to the larger of both sides: 800 by 100 asked for 600 by
    // 300 becomes 800 by 300, which fits both requests and avoids rebuilding it when they
    // alternate.
    const int width = plain == plains_.end() ? w : std::max(w, plain->width);
    const int height = plain == plains_.end() ? h : std::max(h, plain->height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, plainFormat_->format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return false;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (plain == plains_.end()) {
      // When the cache is full, the entry added first makes way. Erasing and appending invalidate
      // iterators, so plain is set anew afterwards.
      if (plains_.size() >= kPlainsKept) {
        Retire(plains_.front().texture);
        plains_.erase(plains_.begin());
      }
      plains_.push_back({rgb, width, height, texture});
      plain = plains_.end() - 1;
    } else {
      // The entry is replaced in place and so keeps its turn for removal.
      Retire(plain->texture);
      *plain = {rgb, width, height, texture};
    }
  }
  // The texture may be larger than the request, so just its top left part is copied, pixel for
  // pixel. The white tint leaves the colour as it is, and the alpha alone fades it.
  const SDL_Rect source{0, 0, w, h};
  const SDL_FRect target{rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)};
  return Copy(plain->texture, &source, target, {255, 255, 255, c.a});
}

void SdlDrawTarget::CopyTexture(SDL_Texture* texture, const PixelRect& at, Rgba8 tint) {
  Copy(texture, nullptr, {at.x, at.y, at.w, at.h}, tint);
}

// The queue takes the tint along with the copy. On the direct path it is state kept by the
// texture, so it is set before every copy lest an earlier tint remain.
bool SdlDrawTarget::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Rgba8 tint) {
  if (queue_.active()) {
    queue_.Copy(texture, source, target, tint);
    return true;
  }
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  return SDL_RenderCopyF(renderer_, texture, source, &target) == 0;
}

// While the queue is active, a copy already in it may still need this texture, so destruction
// waits for EndFrame.
void SdlDrawTarget::Retire(SDL_Texture* texture) {
  if (queue_.active()) {
    retired_.push_back(texture);
  } else {
    SDL_DestroyTexture(texture);
  }
}

void SdlDrawTarget::BeginFrame(int /*width*/, int /*height*/) {
  if (!software_) return;
  // The queue works in output pixels: only a renderer without scale or moved viewport holds its frames.
  int width = 0, height = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_Rect viewport{};
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_RenderGetViewport(renderer_, &viewport);
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || scaleX != 1.0f || scaleY != 1.0f ||
      viewport.x != 0 || viewport.y != 0 || viewport.w != width || viewport.h != height)
    return;
  // If an earlier check returned, the queue stays inactive and the frame's calls go directly to
  // the renderer.
  queue_.Begin(width, height);
}

void SdlDrawTarget::EndFrame() {
  // Finishing comes first: the retired textures may be the sources of copies still waiting in the
  // queue.
  queue_.Finish();
  for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
  retired_.clear();
}

void SdlDrawTarget::SetClip(const PixelRect* clip) {
  if (clip == nullptr) {
    if (queue_.active()) {
      queue_.Clip(nullptr);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    return;
  }
  // The casts cut fractions off, so a clip starting at 10.7 starts at pixel 10.
  const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->w),
                   static_cast<int>(clip->h)};
  if (queue_.active()) {
    queue_.Clip(&r);
  } else {
    SDL_RenderSetClipRect(renderer_, &r);
  }
}

std::unique_ptr<FrameDrawer> CreateSdlFrameDrawer(SDL_Renderer* renderer, std::string* error,
                                                  SDL_Surface* surface) {
  auto target = std::make_unique<SdlDrawTarget>(renderer, surface);
  // The text renderer gets a plain pointer to the target. Moving the unique_ptr afterwards does
  // not move the object, so the pointer stays valid inside the FrameDrawer, which takes over both.
  auto text = SdlTextRenderer::Open(renderer, error, target.get());
  if (!text) return nullptr;
  return std::make_unique<FrameDrawer>(std::move(target), std::move(text));
}

}  // namespace app::frontend
