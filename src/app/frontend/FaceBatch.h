#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// Flat-coloured convex polygons of one camera view, drawn back to front (the painter's way) as
/// triangles of a DrawTarget. Points come in the camera's view space: x right, y up, z forward.
class FaceBatch {
 public:
  /// Starts a view: `projection` maps view space to clip space (w = view z), onto a target of `width` by
  /// `height` pixels; nothing nearer than `nearPlane` is drawn.
  void Begin(const glm::mat4& projection, float nearPlane, int width, int height);
  /// Adds a polygon. It is ordered by its farthest point, so a large floor is drawn before what stands on
  /// it, then by its centre; ties keep the order of adding. Parts behind the near plane or far outside the
  /// target are cut off. With `edgeWidth` pixels, the face gets a darker inner border, so touching blocks
  /// stay apart.
  void Add(std::span<const glm::vec3> viewPoints, glm::vec4 color, float edgeWidth = 0.0f);
  /// Draws every polygon added since Begin, in few calls; false when the target refused the geometry.
  bool Draw(DrawTarget& target);
  std::size_t FaceCount() const { return faces_.size(); }

  const glm::mat4& ProjectionMatrix() const { return projection_; }
  /// Window pixel (top-left origin) of a clip-space point.
  glm::vec2 ToPixels(const glm::vec4& clip) const;

 private:
  struct Face {
    float depth;
    int first;
    int count;
    Rgba8 color;
    float edge;
  };

  void AddEdges(const Face& face);

  glm::mat4 projection_{1.0f};
  float near_ = 0.3f;
  float width_ = 1.0f;
  float height_ = 1.0f;
  std::vector<Face> faces_;
  std::vector<glm::vec2> points_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> order_;
  std::vector<glm::vec4> scratchA_;
  std::vector<glm::vec4> scratchB_;
};

}  // namespace app::frontend
