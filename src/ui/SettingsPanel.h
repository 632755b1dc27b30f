#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Toggle;
}
class GameData;
class GameManager;

/// The settings panel: haptics and sound on or off. The haptics choice lives in the game record, the sound
/// choice in its own preference ("sound", on when never set); each is applied at every level start and
/// saved as soon as the player changes it. The panel closes when the level ends.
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
  /// The sound switch's two looks and the switch itself, like the haptics ones.
  engine::Ref<engine::GameObject> soundOn;
  engine::Ref<engine::GameObject> soundOff;
  engine::Ref<engine::Toggle> soundToggle;

  /// The preference that keeps the sound choice (1 on, 0 off).
  static constexpr const char* kSoundKey = "sound";

  /// Handler of SetVariable: takes the record, applies its haptics and the stored sound choice and shows the
  /// matching looks.
  void SetVariable(GameManager* gm);
  /// True shows the panel and hides the open button; false the other way round.
  void SetActive(bool value);
  /// Handler of GameOver: closes the panel, whatever the result.
  void GameOver(bool value);
  /// The haptics switch: applies `enabled`, stores it in the record and saves the record at once.
  void VIBRATIONONOFF(bool enabled);
  /// The sound switch: applies `enabled` and stores it at once.
  void SOUNDONOFF(bool enabled);

  void OnEnable() override;
  void OnDisable() override;
};
