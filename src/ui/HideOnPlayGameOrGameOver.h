#pragma once

#include "engine/Component.h"

/// Hides its object when the player presses play or the level ends: the start screen's play button goes
/// away once used, and never stays over an end panel.
class HideOnPlayGameOrGameOver : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void PlayGame();
  void GameOver(bool win);
};
