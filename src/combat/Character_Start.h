#pragma once

#include "combat/CharacterState.h"
#include "engine/Routine.h"

/// The figure's first state: writes the label, attaches to the nearest free slot of its side and, for the
/// hero, finds the columns and opens its own and the nearest enemy column two frames later.
class Character_Start : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void OnStateEnter() override;

  /// The hero's column set-up; runs on the figure, so it outlives this state object.
  static engine::Routine f_Start(engine::Ref<Character> control);
};
