#include "ui/IndicatorNeedle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

void IndicatorNeedle::LateUpdate() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr || fullAngle <= 0.0f) return;
  float angle = transform()->localEulerAngles().z;
  if (angle > 180.0f) angle -= 360.0f;
  // A needle turned anticlockwise (positive angle) leans to the left.
  rect->anchoredPosition.x = -std::clamp(angle / fullAngle, -1.0f, 1.0f) * halfWidth;
}
