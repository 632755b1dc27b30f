#pragma once

#include <functional>

#include "core/State.h"
#include "engine/Ref.h"

class GameManager;

/// Base of the states of the game-flow controller; keeps the controller in `gm`.
class GameManagerState : public State {
 public:
  explicit GameManagerState(GameManager* owner);

  /// The controller this state serves.
  engine::Ref<GameManager> gm;

 protected:
  /// Shows a full-screen advertisement when the ad manager has one ready and runs `next` once it has closed
  /// or failed to show; with no advertisement runs `next` at once. `next` is skipped when the controller is
  /// gone by then.
  void AfterInterstitial(std::function<void(GameManager&)> next) const;
};
