#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// Draws its object with materials. `sharedMaterials` may be shared with other renderers: changing one of
/// them changes every renderer that uses it. materials() gives this renderer copies of its own instead.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  /// This renderer's own materials: each slot still holding a material shared with others is replaced, in
  /// `sharedMaterials` too, by a copy owned by this renderer (once; later calls return the same copies until
  /// a slot is assigned a new shared material). Empty slots stay empty.
  std::vector<std::shared_ptr<Material>>& materials();
  /// The first of materials(); nullptr when the renderer has none.
  std::shared_ptr<Material> material();
  /// The first shared material without copying; nullptr when there is none.
  std::shared_ptr<Material> sharedMaterial() const;

 private:
  // The copies made by materials(), slot by slot; a slot whose shared material is not its copy gets one.
  std::vector<std::weak_ptr<Material>> ownCopies_;
};

/// The shapes the front end can draw.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Quad };

/// A renderer of a simple shape of local extent `size` around `center`.
class MeshRenderer : public Renderer {
 public:
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};
};

/// The sky behind everything a camera on the same object sees.
class Skybox : public Component {
 public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
