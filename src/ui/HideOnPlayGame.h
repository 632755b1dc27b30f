#pragma once

#include "engine/Component.h"

/// Hides its object when the player presses play: the start screen's play button goes away once used.
class HideOnPlayGame : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void PlayGame();
};
