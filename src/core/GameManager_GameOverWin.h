#pragma once

#include "core/GameManagerState.h"

/// The level is won: the gameplay timer pauses and the win panel shows.
class GameManager_GameOverWin : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
};
