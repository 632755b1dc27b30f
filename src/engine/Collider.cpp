#include "engine/Collider.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <utility>

#include "engine/Transform.h"

namespace engine {

std::optional<float> BoxCollider::IntersectRay(const Ray& ray) const {
  const glm::mat4 world = transform()->localToWorldMatrix();
  if (glm::determinant(world) == 0.0f) return std::nullopt;
  // The ray parameter is the same in local space because the map is affine; with a unit world direction
  // it is the world distance.
  const glm::mat4 toLocal = glm::inverse(world);
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = glm::abs(size) * 0.5f;
  float enter = -INFINITY;
  float leave = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0.0f) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    float near = (-half[axis] - origin[axis]) / direction[axis];
    float far = (half[axis] - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  // Negative entry: the box is behind the ray or the ray starts inside it.
  if (!(enter >= 0.0f)) return std::nullopt;
  return enter;
}

}  // namespace engine
