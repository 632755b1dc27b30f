#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class Transform;

/// Layer numbers the engine gives a meaning to; a GameObject's layer is 0..31.
namespace Layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
}  // namespace Layers

/// Layer masks: bit n set means layer n takes part.
struct LayerMask {
  /// The mask of one layer; 0 for a layer outside 0..31.
  static constexpr int Bit(int layer) {
    return (layer < 0 || layer > 31) ? 0 : static_cast<int>(1u << static_cast<unsigned>(layer));
  }
};

/// Every layer.
constexpr int kAllLayers = ~0;
/// Every layer but IgnoreRaycast: what ray casts and pointer presses see unless told otherwise.
constexpr int kDefaultRaycastLayers = ~LayerMask::Bit(Layers::IgnoreRaycast);

/// A half line in world space. `direction` should be a unit vector for distances to be in world units.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  /// The point `distance` along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's transform
  glm::vec3 point{0.0f};           // world point where the ray enters the collider
  float distance = 0.0f;           // distance from the ray's origin to `point`
};

/// Ray casts against the colliders of the loaded scenes, and the pointer-press dispatch of the frame loop.
class Physics {
 public:
  /// The nearest hit within `maxDistance` among enabled colliders on active objects whose layer is in
  /// `layerMask`; triggers count. A ray starting inside a collider does not hit that collider. The direction
  /// is normalised first; a zero direction hits nothing.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                      int layerMask = kDefaultRaycastLayers);
  /// Every hit Raycast could report, nearest first (ties in collider creation order).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                            int layerMask = kDefaultRaycastLayers);
  /// When the primary pointer went down in the current frame, casts a ray from the main camera through the
  /// point where it went down and calls OnPointerDown on every component of the nearest collider's object.
  /// Called by the frame loop in its input phase.
  static void DispatchPointerPress();

  /// Acceleration of every rigid body that uses gravity, in units per second squared.
  inline static glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
