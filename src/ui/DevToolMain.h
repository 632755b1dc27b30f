#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class GameManager;

/// Base of the developer panel's tools. The panel hands each the game-flow controller and calls Open,
/// Close, Save and Restart on all of them; the base versions of the last four do nothing.
class DevToolMain : public engine::Component {
 public:
  /// The level's game-flow controller, set on SetVariable.
  engine::Ref<GameManager> gameManager;

  /// Stores `gm` in gameManager.
  virtual void SetVariable(GameManager* gm);
  virtual void Open() {}
  virtual void Close() {}
  virtual void Save() {}
  virtual void Restart() {}
};
