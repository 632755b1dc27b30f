#pragma once

#include <SDL_render.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace app::frontend {

/// Flat 2D shapes in window pixels (top-left origin), with blending: rectangles and round shapes as rows of
/// rectangle fills, polygons and lines as SDL_RenderGeometry triangles.
/// Colours are engine colours (RGBA 0..1).
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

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
  /// Fills the rectangles collected in `rows_`.
  void FillRows(glm::vec4 color);
  /// Draws `rect` (whole pixels) in `c` as a copy of a plain texture; false when no texture could be made.
  bool CopyPlain(const SDL_FRect& rect, SDL_Color c);
  /// The plain textures' format: the render target's channel order, without alpha.
  Uint32 PlainFormat() const;

  /// Translucent rectangles at least this wide go through a plain texture (a copy costs a few narrow rows).
  static constexpr float kWideCopy = 160.0f;
  static constexpr std::size_t kPlainsKept = 8;
  struct Plain {
    Uint32 rgb;
    int width;
    int height;
    SDL_Texture* texture;
  };

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_FRect> rows_;
  std::vector<Plain> plains_;
  SDL_PixelFormat* plainFormat_ = nullptr;
};

}  // namespace app::frontend
