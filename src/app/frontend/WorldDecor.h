#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace app::frontend {

class FaceBatch;
class Painter;

/// The world around the towers, drawn from the level's floors: distant hills and clouds in the band's sky
/// colours, the ground the columns stand on with their shadows, and each floor skin's own detail (windows,
/// bricks, planks, bands, stripes), soft shading where floors meet, and a roof or battlements on the top
/// floor of every column. A scene without floors gets none of it.
class WorldDecor {
 public:
  /// Finds this frame's floors (visible skin renderers under a floor's "Meshs").
  void Collect();
  /// Clouds, hills and the ground over the sky gradient, under everything else.
  void DrawScenery(Painter& painter, const engine::Camera& camera, glm::vec4 skyTop, glm::vec4 skyBottom,
                   int width, int height) const;
  /// The columns' shadows on the ground.
  void AddShadows(FaceBatch& batch, const glm::mat4& view) const;
  /// The detail of a floor skin renderer, if `renderer` is one.
  void AddFloorDetail(FaceBatch& batch, const engine::MeshRenderer& renderer, const glm::mat4& view) const;

 private:
  struct Floor {
    const engine::MeshRenderer* renderer;
    glm::vec3 base;  // world position of the floor's root
    float width;
    float height;
    float depthCentre;
    float depth;
    bool top;
  };

  const Floor* FloorOf(const engine::MeshRenderer& renderer) const;

  std::vector<Floor> floors_;
  float groundY_ = 0.0f;
  float left_ = 0.0f;
  float right_ = 0.0f;
  mutable glm::vec4 ground_{0.4f, 0.6f, 0.35f, 1.0f};  // the grass of the last scenery, under the shadows
};

}  // namespace app::frontend
