#pragma once

#include "core/State.h"
#include "engine/Ref.h"

class Character;

/// Base of the figure's states: the owning figure and the floor bookkeeping they share.
class CharacterState : public State {
 public:
  explicit CharacterState(Character* owner);

  /// The figure that owns the state.
  engine::Ref<Character> control;

  /// Removes the floor the hero fought on last from its column when the column still has 4 floors or more.
  void KillTowerControl();
  /// When the figure has a column, raises LockFightWinAdd (one floor has been won).
  void AddTowerControl();

  /// Floors a column needs for a cleared floor to be removed instead of the column being taken over.
  static constexpr int kRemoveFloorMinimum = 4;
};
