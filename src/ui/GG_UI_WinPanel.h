#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

/// The panel shown when the level is won. The game-flow controller shows and hides it; its button ends the
/// level as won.
class GG_UI_WinPanel : public engine::Component {
 public:
  /// The panel's object.
  engine::Ref<engine::GameObject> winPanel;

  /// Shows (true) or hides (false) the panel.
  void SetActive(bool value);
  /// The panel's button: raises WinGame. Pays no coins.
  void WinGame();
};
