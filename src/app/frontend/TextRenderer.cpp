/*
 * Lays out text and caches its pictures, leaving their making, showing and freeing to a backend.
 * Measure and Draw turn a line height into a point size and look the picture up through Find,
 * which makes it on a miss and stamps it with the current frame. EndFrame advances that frame
 * count and frees pictures whose stamp is too old.
 */
#include "app/frontend/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace app::frontend {
namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 400;
constexpr long kKeepFrames = 30;

}  // namespace

int TextRenderer::PointSize(float lineHeight) const {
  const float points = lineHeight / lineSkipPerPoint_;
  // Written as a negation so that NaN also ends up at the smallest size.
  if (!(points > 0.0f)) return kMinSize;
  const int size = std::clamp(static_cast<int>(std::lround(std::min(points, 1000.0f))), kMinSize, kMaxSize);
  // Rounds to the nearest step, so a slowly changing size reuses pictures: 37 becomes 38 (step 2)
  // and 50 becomes 52 (step 4).
  const int step = size <= 24 ? 1 : size <= 48 ? 2 : 4;
  return std::min(kMaxSize, (size + step / 2) / step * step);
}

const TextRenderer::Picture* TextRenderer::Find(const Key& key) {
  if (key.text.empty()) return nullptr;
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    const std::optional<Picture> made = Make(key);
    // A failed make is not cached, so the next call tries again.
    if (!made) return nullptr;
    found = pictures_.emplace(key, Entry{*made, frame_}).first;
  }
  found->second.lastUsed = frame_;
  return &found->second.picture;
}

glm::ivec2 TextRenderer::Measure(const std::string& text, float lineHeight, int wrapWidth) {
  const Picture* picture = Find({text, PointSize(lineHeight), wrapWidth, 0, TextAnchor::Center});
  return picture ? glm::ivec2{picture->width, picture->height} : glm::ivec2{0, 0};
}

void TextRenderer::Draw(const std::string& text, float lineHeight, glm::vec4 color, PixelRect box,
                        TextAnchor anchor, bool wrap, int outline) {
  const int size = PointSize(lineHeight);
  // At least 1, because a wrap width of 0 means no wrapping.
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(box.w)) : 0;
  // This pointer stays valid through the second Find below, as inserting into a std::map does not
  // move its entries.
  const Picture* fill = Find({text, size, wrapWidth, 0, anchor});
  if (fill == nullptr) return;
  float x = box.x + (box.w - static_cast<float>(fill->width)) * 0.5f;
  if (anchor == TextAnchor::Left) x = box.x;
  if (anchor == TextAnchor::Right) x = box.x + box.w - static_cast<float>(fill->width);
  const float y = box.y + (box.h - static_cast<float>(fill->height)) * 0.5f;
  if (outline > 0) {
    // The outlined glyphs are `outline` pixels larger on every side.
    if (const Picture* shadow = Find({text, size, wrapWidth, outline, anchor})) {
      const auto o = static_cast<float>(outline);
      Show(*shadow, {x - o, y - o, static_cast<float>(shadow->width), static_cast<float>(shadow->height)},
           {20, 20, 30, ToByte(color.w * 0.85f)});
    }
  }
  Show(*fill, {x, y, static_cast<float>(fill->width), static_cast<float>(fill->height)}, ToRgba8(color));
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A picture last used in frame 10 survives until the count reaches 41.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Free(it->second.picture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Must run while the backend's part of the object still exists, since Free is a pure virtual call
// here.
void TextRenderer::FreeAll() {
  for (auto& [key, entry] : pictures_) Free(entry.picture);
  pictures_.clear();
}

}  // namespace app::frontend
