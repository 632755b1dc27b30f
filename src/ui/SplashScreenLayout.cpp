/*
 * Sizes the splash picture once, at start, from its canvas.
 */
#include "ui/SplashScreenLayout.h"

#include <algorithm>

#include "engine/GameObject.h"

void SplashScreenLayout::Start() {
  auto* own = GetComponent<engine::RectTransform>();
  if (!canvasRectTransform || own == nullptr) return;
  const engine::Rect canvas = canvasRectTransform->rect();
  // A 1080 by 1920 canvas gives a 1920 by 1920 square.
  const float side = std::max(canvas.width, canvas.height);
  own->sizeDelta = {side, side};
}
