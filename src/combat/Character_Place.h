#pragma once

#include "combat/CharacterState.h"

/// The figure is released: it connects to `lastSlot` or the nearest free slot of its side, checks for a
/// fight there, and removes the floor it fought on last when it has moved to another floor.
class Character_Place : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void OnStateEnter() override;
};
