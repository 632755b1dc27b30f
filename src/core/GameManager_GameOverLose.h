#pragma once

#include "core/GameManagerState.h"

/// The level is lost: the gameplay timer pauses and the lose panel opens.
class GameManager_GameOverLose : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
};
