#include "app/frontend/SdlTextRenderer.h"

#include "app/frontend/SdlColor.h"

#include <algorithm>
#include <cmath>

namespace app::frontend {
namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 400;
constexpr long kKeepFrames = 30;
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
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::unique_ptr<SdlTextRenderer> SdlTextRenderer::Open(SDL_Renderer* renderer, std::string* error) {
  TTF_Font* probe = TTF_OpenFont(kFontPath, kProbeSize);
  if (probe == nullptr) {
    if (error) {
      *error = std::string("font ") + kFontPath +
               " cannot be opened (install fonts-dejavu-core): " + TTF_GetError();
    }
    return nullptr;
  }
  return std::unique_ptr<SdlTextRenderer>(new SdlTextRenderer(renderer, probe));
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, TTF_Font* probe) : renderer_(renderer) {
  fonts_[{kProbeSize, 0}] = {probe, 0};
  lineSkipPerPoint_ = static_cast<float>(std::max(1, TTF_FontLineSkip(probe))) / kProbeSize;
}

int SdlTextRenderer::PointSize(float lineHeight) const {
  const float points = lineHeight / lineSkipPerPoint_;
  if (!(points > 0.0f)) return kMinSize;
  const int size = std::clamp(static_cast<int>(std::lround(std::min(points, 1000.0f))), kMinSize, kMaxSize);
  const int step = size <= 24 ? 1 : size <= 48 ? 2 : 4;
  return std::min(kMaxSize, (size + step / 2) / step * step);
}

SdlTextRenderer::~SdlTextRenderer() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
}

TTF_Font* SdlTextRenderer::Font(int size, int outline) {
  auto found = fonts_.find({size, outline});
  if (found == fonts_.end()) {
    TTF_Font* font = TTF_OpenFont(kFontPath, size);
    if (font != nullptr && outline > 0) TTF_SetFontOutline(font, outline);
    found = fonts_.emplace(std::pair{size, outline}, OpenFont{font, frame_}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.font;
}

SdlTextRenderer::Entry* SdlTextRenderer::Texture(const Key& key) {
  if (key.text.empty()) return nullptr;
  auto found = textures_.find(key);
  if (found == textures_.end()) {
    TTF_Font* font = Font(key.size, key.outline);
    if (font == nullptr) return nullptr;
    TTF_SetFontWrappedAlign(font, WrapAlign(key.anchor));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, key.wrap)));
    if (surface == nullptr) return nullptr;
    Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    found = textures_.emplace(key, entry).first;
  }
  found->second.lastUsed = frame_;
  return &found->second;
}

glm::ivec2 SdlTextRenderer::Measure(const std::string& text, float lineHeight, int wrapWidth) {
  const Entry* entry = Texture({text, PointSize(lineHeight), wrapWidth, 0, TextAnchor::Center});
  return entry ? glm::ivec2{entry->width, entry->height} : glm::ivec2{0, 0};
}

void SdlTextRenderer::Draw(const std::string& text, float lineHeight, glm::vec4 color, PixelRect box,
                        TextAnchor anchor, bool wrap, int outline) {
  const int size = PointSize(lineHeight);
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(box.w)) : 0;
  Entry* fill = Texture({text, size, wrapWidth, 0, anchor});
  if (fill == nullptr) return;
  float x = box.x + (box.w - static_cast<float>(fill->width)) * 0.5f;
  if (anchor == TextAnchor::Left) x = box.x;
  if (anchor == TextAnchor::Right) x = box.x + box.w - static_cast<float>(fill->width);
  const float y = box.y + (box.h - static_cast<float>(fill->height)) * 0.5f;
  if (outline > 0) {
    // The outlined glyphs are `outline` pixels larger on every side.
    if (Entry* shadow = Texture({text, size, wrapWidth, outline, anchor})) {
      SDL_SetTextureColorMod(shadow->texture, 20, 20, 30);
      SDL_SetTextureAlphaMod(shadow->texture, ToByte(color.w * 0.85f));
      const auto o = static_cast<float>(outline);
      const SDL_FRect at{x - o, y - o, static_cast<float>(shadow->width), static_cast<float>(shadow->height)};
      SDL_RenderCopyF(renderer_, shadow->texture, nullptr, &at);
    }
  }
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(fill->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(fill->texture, c.a);
  const SDL_FRect at{x, y, static_cast<float>(fill->width), static_cast<float>(fill->height)};
  SDL_RenderCopyF(renderer_, fill->texture, nullptr, &at);
}

void SdlTextRenderer::EndFrame() {
  ++frame_;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // The probe size stays open: it is what proves the font file readable.
    if (it->first != std::pair{kProbeSize, 0} && frame_ - it->second.lastUsed > kKeepFontFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::frontend
