#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// Flat 2D shapes in window pixels (top-left origin) drawn onto a DrawTarget, with blending: rectangles and
/// round shapes as rows of whole-pixel rectangles, polygons and lines as triangles. Colours are engine
/// colours (RGBA 0..1).
class Painter {
 public:
  explicit Painter(DrawTarget& target) : target_(target) {}

  DrawTarget& target() const { return target_; }
  /// Limits what follows to `clip` (whole pixels), or lifts the limit when null.
  void SetClip(const PixelRect* clip) { target_.SetClip(clip); }

  void FillRect(PixelRect rect, glm::vec4 color);
  /// A rectangle whose colour runs from `top` at its upper edge to `bottom` at its lower edge.
  void FillGradient(PixelRect rect, glm::vec4 top, glm::vec4 bottom);
  /// A rectangle with corners of `radius` pixels (clamped to half the shorter side).
  void FillRoundedRect(PixelRect rect, float radius, glm::vec4 color);
  void FillEllipse(PixelRect bounds, glm::vec4 color);
  void FillCircle(glm::vec2 centre, float radius, glm::vec4 color);
  /// A convex polygon.
  void FillPolygon(std::span<const glm::vec2> points, glm::vec4 color);
  /// A line of `width` pixels as a quad.
  void Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);

 private:
  void Fan(std::span<const glm::vec2> points, Rgba8 color);
  /// Fills the rectangles collected in `rows_`.
  void FillRows(glm::vec4 color);

  DrawTarget& target_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<PixelRect> rows_;
};

}  // namespace app::frontend
