/*
 * Works out which buttons a player can see and which one a screen point hits. FindVisibleButton
 * and ButtonAt both start from the list that IsVisible filters, and ButtonAt then drops the
 * buttons CoveredAt finds behind an image. Nothing is cached: each call searches the world again,
 * so the answer follows the scene as it is now.
 */
#include "engine/ui/UI.h"

#include <utility>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Canvas sortingOrder, then object creation: what is drawn later lies on top.
std::pair<int, long> Layer(const Component& widget) {
  const Canvas* canvas = widget.GetComponentInParent<Canvas>();
  return {canvas != nullptr ? canvas->sortingOrder : 0, widget.gameObject()->GetInstanceID()};
}

// Climbs the parents from `inner`; an object counts as within itself.
bool Within(const Transform* inner, const Transform* outer) {
  for (const Transform* t = inner; t != nullptr; t = t->parent()) {
    if (t == outer) return true;
  }
  return false;
}

bool CatchesPointer(const Image& image, glm::vec2 at) {
  if (!image.enabled() || !image.raycastTarget) return false;
  const Canvas* canvas = image.GetComponentInParent<Canvas>();
  const auto* rect = image.GetComponent<RectTransform>();
  return canvas != nullptr && canvas->enabled() && rect != nullptr && rect->ScreenRect().Contains(at);
}

}  // namespace

bool UI::CoveredAt(const Component& widget, glm::vec2 screenPixels) {
  const std::pair<int, long> layer = Layer(widget);
  for (const Image* image : World::FindObjectsOfType<Image>()) {
    if (!CatchesPointer(*image, screenPixels) || Within(image->transform(), widget.transform())) continue;
    // Pairs compare by sortingOrder first, then id: an image at (1, 5) covers a widget at (0, 40),
    // but one at (0, 5) does not.
    if (Layer(*image) > layer) return true;
  }
  return false;
}

bool UI::IsVisible(const Button& button) {
  if (!button.enabled()) return false;
  const Canvas* canvas = button.GetComponentInParent<Canvas>();
  if (canvas == nullptr || !canvas->enabled()) return false;
  const auto* rect = button.GetComponent<RectTransform>();
  // Without a rectangle there is no area to test, so the enabled canvas is enough.
  if (rect == nullptr) return true;
  const Rect area = rect->WorldRect();
  return area.width > 0.0f && area.height > 0.0f;
}

std::vector<Button*> UI::VisibleButtons() {
  std::vector<Button*> visible;
  for (Button* button : World::FindObjectsOfType<Button>()) {
    if (IsVisible(*button)) visible.push_back(button);
  }
  return visible;
}

Button* UI::FindVisibleButton(std::string_view onClickName) {
  for (Button* button : VisibleButtons()) {
    if (button->onClickName == onClickName) return button;
  }
  return nullptr;
}

Button* UI::ButtonAt(glm::vec2 screenPixels) {
  Button* top = nullptr;
  int topOrder = 0;
  // Visible buttons come in creation order, so a later one at the same sorting order wins.
  for (Button* button : VisibleButtons()) {
    const auto* rect = button->GetComponent<RectTransform>();
    if (rect == nullptr || !rect->ScreenRect().Contains(screenPixels) || CoveredAt(*button, screenPixels))
      continue;
    // The canvas needs no null check, because IsVisible already rejected buttons without one.
    const int order = button->GetComponentInParent<Canvas>()->sortingOrder;
    // `>=` rather than `>` lets the later button win a tie: with orders 0, 2, 2 the third is
    // returned.
    if (top == nullptr || order >= topOrder) {
      top = button;
      topOrder = order;
    }
  }
  return top;
}

}  // namespace engine
