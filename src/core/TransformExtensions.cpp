#include "core/TransformExtensions.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Brenvik {
namespace {

// The rotation that faces `target` from where the transform stands; its own rotation when the target is
// where it stands. A vertical line of sight takes world forward as its up, so no axis degenerates.
glm::quat LookRotation(const engine::Transform* transform, const glm::vec3& target) {
  const glm::vec3 direction = target - transform->position();
  if (glm::length(direction) < 1e-6f) return transform->rotation();
  const glm::vec3 forward = glm::normalize(direction);
  const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

void TransformExtensions::SmoothLookAt(engine::Transform* transform, const glm::vec3& target, float speed) {
  if (transform == nullptr) return;
  const glm::quat from = transform->rotation();
  glm::quat look = LookRotation(transform, target);
  if (glm::dot(from, look) < 0.0f) look = -look;  // the short way round
  const float t = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
  transform->SetRotation(glm::normalize(from * (1.0f - t) + look * t));
}

void TransformExtensions::SmoothLookAtLinear(engine::Transform* transform, const glm::vec3& target,
                                             float speed) {
  if (transform == nullptr) return;
  const glm::quat from = transform->rotation();
  const glm::quat look = LookRotation(transform, target);
  const float dot = std::abs(glm::dot(from, look));
  if (dot > 0.999999f) {
    transform->SetRotation(look);
    return;
  }
  const float angle = 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
  transform->SetRotation(glm::slerp(from, look, std::min(1.0f, speed / angle)));
}

void TransformExtensions::SetXPos(engine::Transform* transform, float value) {
  if (transform == nullptr) return;
  glm::vec3 p = transform->position();
  p.x = value;
  transform->SetPosition(p);
}

void TransformExtensions::SetYPos(engine::Transform* transform, float value) {
  if (transform == nullptr) return;
  glm::vec3 p = transform->position();
  p.y = value;
  transform->SetPosition(p);
}

void TransformExtensions::SetZPos(engine::Transform* transform, float value) {
  if (transform == nullptr) return;
  glm::vec3 p = transform->position();
  p.z = value;
  transform->SetPosition(p);
}

void TransformExtensions::ClearAllChildrens(engine::Transform* transform, bool /*allowDestroyingAssets*/) {
  if (transform == nullptr) return;
  while (transform->childCount() > 0) {
    const int before = transform->childCount();
    engine::World::DestroyImmediate(transform->GetChild(0)->gameObject());
    if (transform->childCount() >= before) break;  // a child that cannot go would loop for ever
  }
}

}  // namespace Brenvik
