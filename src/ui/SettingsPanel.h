#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Toggle;
}
class GameData;
class GameManager;

/// The settings panel: haptics on or off. The choice lives in the game record, is applied to the haptics
/// switch at every level start and saved as soon as the player changes it. The panel closes when the level
/// ends.
class SettingsPanel : public engine::Component {
 public:
  /// The open panel.
  engine::Ref<engine::GameObject> panel;
  /// The button that opens it.
  engine::Ref<engine::GameObject> openButton;
  /// The switch's look with haptics on, and with them off.
  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;
  /// The game record, taken on SetVariable.
  GameData* gameData = nullptr;
  /// The haptics switch itself, when the scene has one: set to the record's choice on SetVariable, so that
  /// it never shows the other state.
  engine::Ref<engine::Toggle> vibrationToggle;

  /// Handler of SetVariable: takes the record, applies its haptics choice and shows the matching look.
  void SetVariable(GameManager* gm);
  /// True shows the panel and hides the open button; false the other way round.
  void SetActive(bool value);
  /// Handler of GameOver: closes the panel, whatever the result.
  void GameOver(bool value);
  /// The haptics switch: applies `enabled`, stores it in the record and saves the record at once.
  void VIBRATIONONOFF(bool enabled);

  void OnEnable() override;
  void OnDisable() override;
};
