#pragma once

#include "core/GameManagerState.h"
#include "engine/Routine.h"

/// A level has started: reports it, raises SetVariable, AwakeGame and StartGame one frame apart, and starts
/// the gameplay timer at the player's first touch.
class GameManager_Start : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
  /// At the first press of the primary pointer: starts the gameplay timer and stops ticking.
  void Tick() override;

  /// True for the level numbers at which a review is asked for: 11, 21, 31 and so on.
  static bool IsReviewLevel(int levelNumber);

 private:
  static engine::Routine StartSequence(GameManager* gm);
};
