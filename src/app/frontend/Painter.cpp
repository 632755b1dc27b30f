/*
 * Turns each shape into calls on the DrawTarget. Rectangles, rounded rectangles and ellipses
 * collect whole-pixel rectangles in `rows_` for FillRows to send in one call, while polygons and
 * lines become triangles in Fan; gradients send their bands directly. The vectors are scratch
 * space kept between calls to reuse their memory, so each shape empties or replaces them before
 * adding its own.
 */
#include "app/frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace app::frontend {

// Joins point 0 to each following edge, which covers the outline only if it is convex: five points
// give (0,1,2), (0,2,3) and (0,3,4).
void Painter::Fan(std::span<const glm::vec2> points, Rgba8 color) {
  if (points.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (const glm::vec2& p : points) vertices_.push_back({p, color});
  for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k)
    indices_.insert(indices_.end(), {0, k, k + 1});
  // Opaque shapes skip blending, which the software renderer pays for by the pixel.
  target_.DrawTriangles(vertices_, indices_, color.a != 255);
}

void Painter::FillRect(PixelRect r, glm::vec4 color) {
  if (r.w <= 0.0f || r.h <= 0.0f || color.w <= 0.0f) return;
  // Both edges are rounded, not the width, so neighbours that share an edge meet without a gap: x
  // 0.4 and width 10.2 fill 0 to 11, and a neighbour at 10.6 starts at 11.
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  rows_.assign(1, {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0});
  FillRows(color);
}

void Painter::FillGradient(PixelRect r, glm::vec4 top, glm::vec4 bottom) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  // Bands of solid rows: far cheaper for the software renderer than one interpolated quad, and as smooth
  // to the eye at two rows a band.
  constexpr float kBand = 2.0f;
  const bool opaque = top.w >= 1.0f && bottom.w >= 1.0f;
  for (float y = 0.0f; y < r.h; y += kBand) {
    // The colour is taken at the band's middle; the limit matters when a short last band has its
    // nominal middle past the lower edge.
    const float t = std::min(1.0f, (y + kBand * 0.5f) / r.h);
    target_.FillRect({r.x, r.y + y, r.w, std::min(kBand, r.h - y)}, ToRgba8(top + (bottom - top) * t),
                     !opaque);
  }
}

void Painter::FillRoundedRect(PixelRect r, float radius, glm::vec4 color) {
  if (r.w <= 0.0f || r.h <= 0.0f || color.w <= 0.0f) return;
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  const float rad = std::floor(std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f));
  rows_.clear();
  // The rounded rows of the top and bottom, one rectangle for the straight middle.
  for (float j = 0.0f; j < rad; j += 1.0f) {
    // `dy` runs from the row's centre to the corner circle's centre. A radius of 4 gives insets of
    // 2, 1, 0 and 0.
    const float dy = rad - (j + 0.5f);
    const float inset = std::round(rad - std::sqrt(rad * rad - dy * dy));
    rows_.push_back({x0 + inset, y0 + j, x1 - x0 - 2 * inset, 1.0f});
    rows_.push_back({x0 + inset, y1 - 1.0f - j, x1 - x0 - 2 * inset, 1.0f});
  }
  rows_.push_back({x0, y0 + rad, x1 - x0, y1 - y0 - 2 * rad});
  FillRows(color);
}

void Painter::FillEllipse(PixelRect b, glm::vec4 color) {
  if (b.w <= 0.0f || b.h <= 0.0f || color.w <= 0.0f) return;
  const float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f;
  const float rx = b.w * 0.5f, ry = b.h * 0.5f;
  rows_.clear();
  for (float y = std::round(b.y); y < b.y + b.h; y += 1.0f) {
    // The row's centre on a -1..1 scale; skipping the ends keeps the square root's argument
    // positive.
    const float t = (y + 0.5f - cy) / ry;
    if (t <= -1.0f || t >= 1.0f) continue;
    const float half = rx * std::sqrt(1.0f - t * t);
    const float left = std::round(cx - half);
    rows_.push_back({left, y, std::round(cx + half) - left, 1.0f});
  }
  FillRows(color);
}

void Painter::FillRows(glm::vec4 color) {
  // Rounding can leave empty rows, such as the straight middle when the radius is half the height.
  std::erase_if(rows_, [](const PixelRect& row) { return row.w < 1.0f || row.h < 1.0f; });
  if (rows_.empty()) return;
  const Rgba8 c = ToRgba8(color);
  target_.FillRects(rows_, c, c.a != 255);
}

void Painter::FillCircle(glm::vec2 centre, float radius, glm::vec4 color) {
  FillEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, color);
}

void Painter::FillPolygon(std::span<const glm::vec2> points, glm::vec4 color) {
  if (color.w <= 0.0f) return;
  Fan(points, ToRgba8(color));
}

void Painter::Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  if (length <= 0.0f || width <= 0.0f) return;
  // Half the width at right angles to the line: (0,0) to (10,0) at width 4 gives corners at y 2
  // and -2, with flat ends.
  const glm::vec2 n = glm::vec2{-d.y, d.x} / length * (width * 0.5f);
  const glm::vec2 points[] = {from + n, to + n, to - n, from - n};
  FillPolygon(points, color);
}

}  // namespace app::frontend
