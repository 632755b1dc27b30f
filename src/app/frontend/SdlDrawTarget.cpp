#include "app/frontend/SdlDrawTarget.h"

#include <cmath>
#include <cstddef>

#include "app/frontend/SdlTextRenderer.h"

namespace app::frontend {

// The drawing path's vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

bool SdlDrawTarget::DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                  bool blend) {
  SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                            static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size())) == 0;
}

void SdlDrawTarget::FillRect(const PixelRect& rect, Rgba8 color, bool blend) {
  SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlDrawTarget::SetClip(const PixelRect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->w),
                   static_cast<int>(clip->h)};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::unique_ptr<FrameDrawer> CreateSdlFrameDrawer(SDL_Renderer* renderer, std::string* error) {
  auto text = SdlTextRenderer::Open(renderer, error);
  if (!text) return nullptr;
  return std::make_unique<FrameDrawer>(std::make_unique<SdlDrawTarget>(renderer), std::move(text));
}

}  // namespace app::frontend
