#pragma once

#include <SDL_render.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace app::frontend {

/// Flat 2D shapes in window pixels (top-left origin) drawn as SDL_RenderGeometry triangles, with blending.
/// Colours are engine colours (RGBA 0..1).
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer() const { return renderer_; }

  void FillRect(SDL_FRect rect, glm::vec4 color);
  /// A rectangle whose colour runs from `top` at its upper edge to `bottom` at its lower edge.
  void FillGradient(SDL_FRect rect, glm::vec4 top, glm::vec4 bottom);
  /// A rectangle with corners of `radius` pixels (clamped to half the shorter side).
  void FillRoundedRect(SDL_FRect rect, float radius, glm::vec4 color);
  void FillEllipse(SDL_FRect bounds, glm::vec4 color);
  void FillCircle(glm::vec2 centre, float radius, glm::vec4 color);
  /// A convex polygon.
  void FillPolygon(std::span<const glm::vec2> points, glm::vec4 color);
  /// A line of `width` pixels as a quad.
  void Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);

 private:
  void Fan(std::span<const glm::vec2> points, const SDL_Color* colors, SDL_Color single);

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<glm::vec2> outline_;
};

}  // namespace app::frontend
