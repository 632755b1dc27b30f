#pragma once

#include "combat/HelperOffer.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Character;

/// The helper offer: a panel whose button plays a rewarded advertisement and, on the reward, counts the
/// hero's health up to five times its value over one second.
class HelperPanel : public HelperOffer {
 public:
  /// The panel's root.
  engine::Ref<engine::GameObject> panel;

  /// Health factor of the reward and seconds of its count.
  static constexpr int kFactor = 5;
  static constexpr float kCountSeconds = 1.0f;

  /// Shows or hides the panel; nothing once the level has ended.
  void OpenClosePanel(bool active) override;
  /// The panel's button: plays the advertisement when one is ready and the network is reachable, otherwise
  /// closes the panel.
  void X5BUTTON();
  /// True when the device reports some network reachability.
  static bool IsInternetAvailable();
  /// The reward: health ×5 over 1 s (held at the int limit), "Victory", the cloak, the panel closed.
  void RandomButton();
  /// Handler of GameOver: closes the panel for the rest of the level.
  void GameOver(bool value);
  /// True once the level has ended.
  bool IsGameOver() const { return gameOver; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<Character> player;
  bool gameOver = false;
};
