#pragma once

#include "core/GameManagerState.h"

/// The player has left the lose panel: reports the failure and plays the same level again.
class GameManager_LoseGame : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
};
