#include "app/frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace app::frontend {
namespace {

// Segments of a full circle; enough for round shapes up to a few hundred pixels.
int Segments(float radius) {
  return std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
}

}  // namespace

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
  const glm::vec2 points[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  Fan(points, ToRgba8(color));
}

void Painter::FillGradient(PixelRect r, glm::vec4 top, glm::vec4 bottom) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  // Bands of solid rows: far cheaper for the software renderer than one interpolated quad, and as smooth
  // to the eye at two rows a band.
  constexpr float kBand = 2.0f;
  const bool opaque = top.w >= 1.0f && bottom.w >= 1.0f;
  for (float y = 0.0f; y < r.h; y += kBand) {
    const float t = std::min(1.0f, (y + kBand * 0.5f) / r.h);
    target_.FillRect({r.x, r.y + y, r.w, std::min(kBand, r.h - y)}, ToRgba8(top + (bottom - top) * t),
                     !opaque);
  }
}

void Painter::FillRoundedRect(PixelRect r, float radius, glm::vec4 color) {
  if (r.w <= 0.0f || r.h <= 0.0f || color.w <= 0.0f) return;
  const float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (rad < 1.0f) {
    FillRect(r, color);
    return;
  }
  const int perCorner = std::max(3, Segments(rad) / 4);
  const glm::vec2 centres[] = {{r.x + r.w - rad, r.y + rad},
                               {r.x + r.w - rad, r.y + r.h - rad},
                               {r.x + rad, r.y + r.h - rad},
                               {r.x + rad, r.y + rad}};
  outline_.clear();
  for (int corner = 0; corner < 4; ++corner) {
    // Corners go clockwise on screen from the top right, each a quarter turn.
    const float start =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(corner) * std::numbers::pi_v<float> / 2;
    for (int k = 0; k <= perCorner; ++k) {
      const float a = start + static_cast<float>(k) / perCorner * std::numbers::pi_v<float> / 2;
      outline_.push_back(centres[corner] + rad * glm::vec2{std::cos(a), std::sin(a)});
    }
  }
  Fan(outline_, ToRgba8(color));
}

void Painter::FillEllipse(PixelRect b, glm::vec4 color) {
  if (b.w <= 0.0f || b.h <= 0.0f || color.w <= 0.0f) return;
  const int n = Segments(std::max(b.w, b.h) * 0.5f);
  const glm::vec2 c{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
  outline_.clear();
  for (int k = 0; k < n; ++k) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / n;
    outline_.push_back(c + glm::vec2{std::cos(a) * b.w * 0.5f, std::sin(a) * b.h * 0.5f});
  }
  Fan(outline_, ToRgba8(color));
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
  const glm::vec2 n = glm::vec2{-d.y, d.x} / length * (width * 0.5f);
  const glm::vec2 points[] = {from + n, to + n, to - n, from - n};
  FillPolygon(points, color);
}

}  // namespace app::frontend
