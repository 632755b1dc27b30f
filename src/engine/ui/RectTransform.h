#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// The rectangle of a UI element, laid out in the rectangle of the nearest RectTransform or Canvas above it:
/// the anchors mark fractions of the parent rectangle, `sizeDelta` is the size beyond the anchors' span,
/// `anchoredPosition` moves the pivot from its anchor point, and `pivot` is the fraction of this rectangle
/// that sits there. On the Canvas's own object the rectangle is the whole canvas. The objects' local scales
/// (x, y) scale the rectangles around their pivots; transform positions and rotations play no part.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  /// The laid-out rectangle in canvas units, including the local scales of this object and its parents.
  Rect WorldRect() const;
  /// WorldRect in screen pixels (origin bottom-left).
  Rect ScreenRect() const;
  /// The laid-out rectangle without scale, relative to the pivot (x = −pivot.x × width).
  Rect rect() const;
  /// The nearest canvas at or above this object; nullptr outside a canvas (then the screen in pixels is the
  /// parent rectangle).
  Canvas* canvas() const;
};

}  // namespace engine
