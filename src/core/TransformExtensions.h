#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Brenvik {

/// Small operations on transforms.
class TransformExtensions {
 public:
  TransformExtensions() = delete;

  /// Turns part of the way towards facing `target`: normalised linear interpolation to the look rotation by
  /// frame time × `speed` (clamped to [0, 1]). Meant for every frame.
  static void SmoothLookAt(engine::Transform* transform, const glm::vec3& target, float speed);
  /// Turns towards facing `target` by at most `speed` degrees.
  static void SmoothLookAtLinear(engine::Transform* transform, const glm::vec3& target, float speed);
  /// Sets one world coordinate and keeps the other two.
  static void SetXPos(engine::Transform* transform, float value);
  static void SetYPos(engine::Transform* transform, float value);
  static void SetZPos(engine::Transform* transform, float value);
  /// Destroys every child now, first child first, so they are gone when this returns. Templates are recipes
  /// and never destroyed, so `allowDestroyingAssets` changes nothing here.
  static void ClearAllChildrens(engine::Transform* transform, bool allowDestroyingAssets = false);
};

}  // namespace Brenvik
