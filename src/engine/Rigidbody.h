#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

/// How AddForce and AddTorque read their vector: a force (mass-scaled, over the next fixed step), an
/// impulse (mass-scaled, at once), a velocity change (at once) or an acceleration (over the next step).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// A body that gravity and forces move. Each fixed step (semi-implicit Euler) a non-kinematic body adds
/// gravity and the pending forces to its velocity, applies drag, then moves its transform's world position by
/// velocity × step and turns its world rotation by angularVelocity (radians per second) × step. There are no
/// collisions: bodies fall through everything.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  /// Linear damping per second: each step the velocity is scaled by max(0, 1 − drag × step).
  float drag = 0.0f;
  /// A kinematic body is moved only by its transform; forces and its own velocity do nothing.
  bool isKinematic = false;
  bool useGravity = true;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};

  /// Adds a force in world space; ignored by a kinematic body.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a torque in world space around the body's position (unit inertia per unit mass); ignored by a
  /// kinematic body.
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  void FixedUpdate() override;

 private:
  float SafeMass() const;

  glm::vec3 pendingAcceleration_{0.0f};
  glm::vec3 pendingAngularAcceleration_{0.0f};
};

}  // namespace engine
