/*
 * Moves a body in two stages. Between fixed steps, AddForce and AddTorque either change the
 * velocities at once or add to pending accelerations. FixedUpdate then consumes those sums,
 * updates the velocities and writes the new pose to the transform.
 */
#include "engine/Rigidbody.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

float Rigidbody::SafeMass() const {
  // A zero or negative mass would turn every force into an infinite or reversed velocity.
  return std::max(mass, 1e-7f);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      // Divided by the mass at the time of the call; a later change of mass leaves what is already
      // pending as it was.
      pendingAcceleration_ += force / SafeMass();
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / SafeMass();
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingAngularAcceleration_ += torque / SafeMass();
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque / SafeMass();
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

void Rigidbody::FixedUpdate() {
  const glm::vec3 acceleration = pendingAcceleration_;
  const glm::vec3 angularAcceleration = pendingAngularAcceleration_;
  // Cleared before the kinematic test, so forces gathered before a body became kinematic are not
  // released when it stops being so.
  pendingAcceleration_ = glm::vec3(0.0f);
  pendingAngularAcceleration_ = glm::vec3(0.0f);
  if (isKinematic) return;

  const float step = Time::fixedDeltaTime();
  // From rest without gravity or drag, acceleration 10 and step 0.02 give velocity 0.2, and the
  // same step already moves the body by 0.004.
  velocity += (acceleration + (useGravity ? Physics::gravity : glm::vec3(0.0f))) * step;
  // With drag 60 and step 0.02 the factor would be -0.2 and reverse the motion; the clamp stops
  // the body instead.
  velocity *= std::max(0.0f, 1.0f - drag * step);
  angularVelocity += angularAcceleration * step;

  Transform* t = transform();
  t->SetPosition(t->position() + velocity * step);
  const float speed = glm::length(angularVelocity);
  // At zero speed there is no axis, and the division would give NaN.
  if (speed > 0.0f) {
    const glm::quat turn = glm::angleAxis(speed * step, angularVelocity / speed);
    t->SetRotation(glm::normalize(turn * t->rotation()));
  }
}

}  // namespace engine
