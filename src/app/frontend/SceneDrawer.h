#pragma once

#include <glm/mat4x4.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/frontend/EffectLayer.h"
#include "app/frontend/FaceBatch.h"
#include "app/frontend/FigureAnimator.h"
#include "app/frontend/MeshShapes.h"
#include "app/frontend/WorldDecor.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace app::frontend {

class Painter;
class TextRenderer;

/// Draws the world of the loaded scenes as the main camera sees it, from engine state only: the camera's
/// sky as a vertical gradient, every visible MeshRenderer as a solid of flat-shaded faces in its material's
/// colour (sorted back to front) with the figures posed by their animators, the level's scenery and floor
/// detail, looping particles as glints, and TextMesh labels on top in pills; bursts and sparks wait for
/// DrawEffects, over the interface. The engine's screen size must be the target's size, as the camera
/// projects onto the screen.
class SceneDrawer {
 public:
  explicit SceneDrawer(TextRenderer& text);

  /// Draws onto a target of `width` by `height` pixels. Without a camera only a plain background is drawn.
  void Draw(Painter& painter, int width, int height);
  /// The bursts and sparks of the last Draw, to be drawn over the interface.
  void DrawEffects(Painter& painter);
  /// Faces drawn by the last Draw (after culling and clipping).
  std::size_t faceCount() const { return batch_.FaceCount(); }

  /// Brightness of a face whose world normal is `normal`: lit from above, in front and a little right.
  static float Shade(glm::vec3 normal);
  /// Background of a view without a camera.
  static constexpr glm::vec4 kBackground{0.16f, 0.18f, 0.24f, 1.0f};

  FigureAnimator& figures() { return figures_; }

 private:
  struct Label {
    float depth;
    glm::vec2 pixel;
    float lineHeight;
    const std::string* text;
    glm::vec4 color;
  };

  /// The front top edge of the floor a label's figure stands on (its pill stays below it); none for a
  /// label of anything else, or of a figure away from its slot.
  static std::optional<glm::vec3> LabelCeiling(const engine::TextMesh& label);
  /// Half the height of a label's pill with its rim, in pixels.
  static float PillHalfHeight(float lineHeight);
  void DrawLabel(Painter& painter, const Label& label);
  void AddHeldSlot(const glm::mat4& view);

  void DrawSky(Painter& painter, const engine::Camera& camera, int width, int height);
  void AddFlat(std::span<const glm::vec3> world, const glm::mat4& view, glm::vec4 color);
  void AddRenderer(const engine::MeshRenderer& renderer, const glm::mat4& view);
  void AddMesh(const Mesh& mesh, const glm::mat4& model, const glm::mat4& view, glm::vec4 color, float edge);
  void AddParticles(const engine::ParticleSystem& system, const glm::mat4& view);
  void CollectLabels(const glm::mat4& view, float focalPixels, int height);
  const Mesh& MeshFor(const engine::MeshRenderer& renderer, Detail detail);

  TextRenderer& text_;
  FaceBatch batch_;
  FigureAnimator figures_;
  EffectLayer effects_;
  WorldDecor decor_;
  std::map<int, Mesh> capsules_;
  std::vector<glm::vec3> scratch_;
  std::vector<Label> labels_;
  float edgePixels_ = 1.0f;
  float focalPixels_ = 1.0f;  // pixels per world unit at depth 1
};

}  // namespace app::frontend
