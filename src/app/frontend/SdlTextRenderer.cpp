/*
 * Turns texts into white textures with SDL2_ttf and shows them tinted, so one texture serves any
 * colour. Make draws a text with a font from the cache in fonts_, Show places the texture through
 * the draw target or straight onto the renderer, and Free destroys it. Fonts are opened on first
 * use and stamped with the frame number, by which EndFrame finds those to close.
 */
#include "app/frontend/SdlTextRenderer.h"

#include <algorithm>

#include "app/frontend/SdlDrawTarget.h"

namespace app::frontend {
namespace {

constexpr long kKeepFontFrames = 300;
constexpr int kProbeSize = 16;

int WrapAlign(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAnchor::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
  // Reached only by a value outside the listed anchors.
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::unique_ptr<SdlTextRenderer> SdlTextRenderer::Open(SDL_Renderer* renderer, std::string* error,
                                                       SdlDrawTarget* target) {
  TTF_Font* probe = TTF_OpenFont(kFontPath, kProbeSize);
  if (probe == nullptr) {
    if (error) {
      *error = std::string("font ") + kFontPath +
               " cannot be opened (install fonts-dejavu-core): " + TTF_GetError();
    }
    return nullptr;
  }
  // The new object takes over the probe font and closes it with the others.
  return std::unique_ptr<SdlTextRenderer>(new SdlTextRenderer(renderer, probe, target));
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, TTF_Font* probe, SdlDrawTarget* target)
    : TextRenderer(static_cast<float>(std::max(1, TTF_FontLineSkip(probe))) / kProbeSize),
      renderer_(renderer),
      target_(target) {
  fonts_[{kProbeSize, 0}] = {probe, 0};
}

SdlTextRenderer::~SdlTextRenderer() {
  // Has to happen here: once the base destructor runs, a virtual call no longer reaches this
  // class's Free.
  FreeAll();
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
}

TTF_Font* SdlTextRenderer::Font(int size, int outline) {
  auto found = fonts_.find({size, outline});
  if (found == fonts_.end()) {
    TTF_Font* font = TTF_OpenFont(kFontPath, size);
    if (font != nullptr && outline > 0) TTF_SetFontOutline(font, outline);
    // The outline is a setting of the font itself, hence an entry per size and outline. A failed
    // open is stored too, as null, and is not tried again while the entry lasts.
    found = fonts_.emplace(std::pair{size, outline}, OpenFont{font, frame()}).first;
  }
  found->second.lastUsed = frame();
  return found->second.font;
}

std::optional<TextRenderer::Picture> SdlTextRenderer::Make(const Key& key) {
  TTF_Font* font = Font(key.size, key.outline);
  if (font == nullptr) return std::nullopt;
  TTF_SetFontWrappedAlign(font, WrapAlign(key.anchor));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, key.wrap)));
  if (surface == nullptr) return std::nullopt;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The size must be read before the surface is freed.
  const Picture picture{reinterpret_cast<std::uintptr_t>(texture), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture == nullptr) return std::nullopt;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return picture;
}

void SdlTextRenderer::Show(const Picture& picture, const PixelRect& at, Rgba8 tint) {
  auto* texture = reinterpret_cast<SDL_Texture*>(picture.handle);
  // Drawing straight onto the renderer while the target holds its calls would put the text beneath
  // them.
  if (target_ != nullptr) {
    target_->CopyTexture(texture, at, tint);
    return;
  }
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const SDL_FRect rect{at.x, at.y, at.w, at.h};
  SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
}

void SdlTextRenderer::Free(const Picture& picture) {
  SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(picture.handle));
}

void SdlTextRenderer::EndFrame() {
  TextRenderer::EndFrame();
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // The probe size stays open: it is what proves the font file readable.
    if (it->first != std::pair{kProbeSize, 0} && frame() - it->second.lastUsed > kKeepFontFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::frontend
