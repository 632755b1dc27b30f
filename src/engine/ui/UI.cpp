#include "engine/ui/UI.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool IsVisible(const Button& button) {
  if (!button.enabled()) return false;
  const Canvas* canvas = button.GetComponentInParent<Canvas>();
  if (canvas == nullptr || !canvas->enabled()) return false;
  const auto* rect = button.GetComponent<RectTransform>();
  if (rect == nullptr) return true;
  const Rect area = rect->WorldRect();
  return area.width > 0.0f && area.height > 0.0f;
}

}  // namespace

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
    if (rect == nullptr || !rect->ScreenRect().Contains(screenPixels)) continue;
    const int order = button->GetComponentInParent<Canvas>()->sortingOrder;
    if (top == nullptr || order >= topOrder) {
      top = button;
      topOrder = order;
    }
  }
  return top;
}

}  // namespace engine
