#pragma once

#include <glm/vec3.hpp>

#include "combat/CharacterState.h"
#include "engine/Physics.h"

/// The figure is picked up: it leaves its slot and, once play has begun, follows the pointer at
/// z = `selectedDistance` while the pointer is over the movement surface, until the pointer is released.
/// Its anchor (its feet) is where the pointer is; near an edge of the screen it stays whole on the screen,
/// with the pointer over its body.
class Character_Take : public CharacterState {
 public:
  using CharacterState::CharacterState;

  /// The last ray-cast hit.
  engine::RaycastHit hit;
  /// The last pointer ray.
  engine::Ray ray;
  /// The position the figure is moved to.
  glm::vec3 targetPos{0.0f};

  /// Selection haptic, per-frame ticks on, leaves the slot.
  void OnStateEnter() override;
  /// Rigid-impact haptic, per-frame ticks off.
  void OnStateExit() override;
  /// Follows the pointer; on release decides where to go and raises CharacterPlace.
  void Tick() override;
  /// Disconnects the figure from `currentSlot`, if any.
  void SlotDisconnect();
};
