#pragma once

#include "core/GameManagerState.h"

/// The player has left the win panel: counts the level, saves and goes on to the next level.
class GameManager_WinGame : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
};
