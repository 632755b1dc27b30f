#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A laid-out rectangle in the coordinates of its parent's frame, and the map of this element's own frame
// (where its children are laid out, in the same units as `rect`) to canvas units: offset + scale × p.
struct Layout {
  Rect rect;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
};

Layout LayoutOf(const RectTransform& element);

Layout ScreenLayout() {
  return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

// The frame of the nearest RectTransform or Canvas above `element`; objects without either are skipped.
Layout ParentLayout(const RectTransform& element) {
  for (const Transform* t = element.transform()->parent(); t != nullptr; t = t->parent()) {
    if (const auto* parent = t->gameObject()->GetComponent<RectTransform>()) return LayoutOf(*parent);
    if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) return {canvas->rect()};
  }
  return ScreenLayout();
}

Layout LayoutOf(const RectTransform& element) {
  if (const auto* canvas = element.GetComponent<Canvas>()) return {canvas->rect()};
  const Layout parent = ParentLayout(element);
  const glm::vec2 anchorLow = parent.rect.min() + element.anchorMin * parent.rect.size();
  const glm::vec2 anchorHigh = parent.rect.min() + element.anchorMax * parent.rect.size();
  const glm::vec2 size = anchorHigh - anchorLow + element.sizeDelta;
  const glm::vec2 pivotPoint =
      anchorLow + (anchorHigh - anchorLow) * element.pivot + element.anchoredPosition;
  const glm::vec2 low = pivotPoint - size * element.pivot;
  // The element's own scale works around its pivot, inside the parent's frame.
  const glm::vec2 scale(element.transform()->localScale());
  return {{low.x, low.y, size.x, size.y},
          parent.scale * scale,
          parent.offset + parent.scale * (pivotPoint - scale * pivotPoint)};
}

// Corners may swap under a negative size or scale; the result always has a width and height of 0 or more.
Rect Normalised(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 low = glm::min(a, b);
  const glm::vec2 high = glm::max(a, b);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

Rect RectTransform::WorldRect() const {
  const Layout layout = LayoutOf(*this);
  return Normalised(layout.offset + layout.scale * layout.rect.min(),
                    layout.offset + layout.scale * layout.rect.max());
}

Rect RectTransform::ScreenRect() const {
  const Rect world = WorldRect();
  const Canvas* owner = canvas();
  const float scale = owner != nullptr ? owner->scaleFactor() : 1.0f;
  return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

Rect RectTransform::rect() const {
  const Rect laidOut = LayoutOf(*this).rect;
  return {-pivot.x * laidOut.width, -pivot.y * laidOut.height, laidOut.width, laidOut.height};
}

Canvas* RectTransform::canvas() const {
  return GetComponentInParent<Canvas>();
}

}  // namespace engine
