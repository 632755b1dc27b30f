#include "app/frontend/PanelFinish.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "app/frontend/Painter.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"

namespace app::frontend {
namespace {

bool Contains(std::string name, const char* word) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find(word) != std::string::npos;
}

}  // namespace

void PanelFinish::BeginFrame(double now, float height) {
  now_ = now;
  height_ = height;
  ++frame_;
}

void PanelFinish::EndFrame() {
  std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

bool PanelFinish::IsPanel(const std::string& sprite) {
  return Contains(sprite, "panel") || Contains(sprite, "window") || Contains(sprite, "frame");
}

PanelFinish::Entrance PanelFinish::EntranceOf(const engine::GameObject& object, const std::string& sprite,
                                              PixelRect box) {
  const bool panel = IsPanel(sprite);
  // A dimming backdrop: an image without a picture that covers the whole height.
  const bool backdrop = sprite.empty() && box.h >= height_ - 1.0f;
  if (!panel && !backdrop) return {};
  auto [at, fresh] = seen_.try_emplace(object.GetInstanceID(), Seen{now_, frame_});
  // Whatever the first frame shows was there before this drawer.
  if (fresh && frame_ == 1) at->second.since = -std::numeric_limits<double>::infinity();
  at->second.frame = frame_;
  const float t = static_cast<float>((now_ - at->second.since) / kEntranceSeconds);
  if (t >= 1.0f) return {};
  if (backdrop) return {0.0f, engine::Evaluate(engine::Ease::OutQuad, t)};
  return {(1.0f - engine::Evaluate(engine::Ease::OutBack, t)) * height_ * 0.2f,
          engine::Evaluate(engine::Ease::OutQuad, std::min(1.0f, t * 2.0f))};
}

void PanelFinish::DrawShadow(Painter& painter, PixelRect b, float radius, float alpha) {
  // Light from above: the shadow shows as a soft band under the panel's lower edge only (blending a whole
  // panel's area costs the software renderer dearly).
  const float reach = std::max(4.0f, std::min(b.w, b.h) * 0.04f);
  for (int i = 2; i >= 1; --i) {
    const float grow = reach * static_cast<float>(i) / 2.0f;
    const PixelRect band{b.x + radius * 0.6f - grow, b.y + b.h - reach, b.w - radius * 1.2f + 2 * grow,
                         reach + grow * 1.2f};
    painter.FillRoundedRect(band, band.h * 0.5f, {0.0f, 0.0f, 0.0f, 0.14f * alpha});
  }
}

void PanelFinish::DrawButton(Painter& painter, PixelRect box, glm::vec4 color, bool pressed) {
  const float lip = Lip(box);
  const float radius = std::min(box.w, box.h) * 0.25f;
  const glm::vec4 under{color.x * 0.62f, color.y * 0.62f, color.z * 0.62f, color.w};
  painter.FillRoundedRect({box.x, box.y + lip, box.w, box.h - lip}, radius, under);
  const PixelRect face{box.x, box.y + (pressed ? lip : 0.0f), box.w, box.h - lip};
  painter.FillRoundedRect(face, radius, color);
  // A light band along the top of the face.
  painter.FillRoundedRect({face.x + radius * 0.5f, face.y + face.h * 0.08f, face.w - radius, face.h * 0.22f},
                          face.h * 0.11f, {1.0f, 1.0f, 1.0f, 0.18f * color.w});
}

}  // namespace app::frontend
