#pragma once

#include "core/GameManagerState.h"

/// Menu scene: only announces itself in the log.
class GameManager_Main : public GameManagerState {
 public:
  using GameManagerState::GameManagerState;
  void OnStateEnter() override;
};
