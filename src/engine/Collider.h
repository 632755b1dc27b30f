#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/Physics.h"

namespace engine {

/// A shape that ray casts and pointer presses can hit. Triggers are hit by ray casts like solid colliders.
class Collider : public Component {
 public:
  bool isTrigger = false;

  /// The distance along `ray` (unit direction) at which it enters this shape, if it does at 0 or beyond.
  virtual std::optional<float> IntersectRay(const Ray& ray) const = 0;
};

/// A box of `size` around `center` in its object's local space: oriented by the transform's rotation and
/// scaled by its scale.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  /// Slab test in the box's local space; none for a box whose transform has a zero scale.
  std::optional<float> IntersectRay(const Ray& ray) const override;
};

}  // namespace engine
