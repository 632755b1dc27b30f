#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle: `x`, `y` the bottom-left corner, y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  /// True for a point inside or on the edge; never for a rectangle without area.
  bool Contains(glm::vec2 point) const {
    return width > 0.0f && height > 0.0f && point.x >= x && point.x <= x + width && point.y >= y &&
           point.y <= y + height;
  }
};

}  // namespace engine
