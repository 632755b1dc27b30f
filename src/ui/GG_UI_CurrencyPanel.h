#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyLevelEnd.h"

class GameData;
class GameManager;

/// The coin reward of a won level: computes the base reward, swings the multiplier indicator, and pays out
/// through the regular claim or through a claim with a rewarded advertisement. One rewarded view pays at
/// most once: whichever payout comes first ends the offer, and a view closed without its reward (or one
/// that cannot be shown) brings the regular claim back.
class GG_UI_CurrencyPanel : public engine::Component {
 public:
  engine::Ref<GG_UI_CoinPanel> coinPanel;
  engine::Ref<GG_UI_CurrencyLevelEnd> levelEnd;
  /// Coins announced by the level's chest; 0 without one.
  int chestCoin = 0;
  /// The game record, taken on SetVariable.
  GameData* gameData = nullptr;
  /// The multiplier panel: indicator, zone label, claim button, regular claim button.
  engine::Ref<engine::GameObject> multiRevenuePanel;
  engine::Ref<engine::Transform> indicator;
  /// "CLAIM 5X" .. "CLAIM 2X".
  engine::Ref<engine::Text> claimText;
  /// The multiplied reward of the current zone.
  engine::Ref<engine::Text> claimCoinText;
  /// The base reward, shown with the regular claim.
  engine::Ref<engine::Text> getCoinText;
  engine::Ref<engine::GameObject> regularClaimButton;
  /// The indicator's angle in degrees.
  float rotZ = 0.0f;
  /// True while the indicator swings.
  bool loop = false;
  /// The base reward of the won level.
  int winCalculateCoin = 0;

  /// Amplitude of the swing in degrees and its angular speed in radians per second.
  static constexpr float kSwingDegrees = 17.0f;
  static constexpr float kSwingSpeed = 2.5f;
  /// Seconds of the summary's count after a rewarded claim, and the wait before the level ends.
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kEndWaitSeconds = 0.6f;

  /// Handler of SetVariable: starts the swing, takes the record and shows its balance.
  void SetVariable(GameManager* gm);
  /// Hides the multiplier panel, whatever `value` is (for scene bindings).
  void SetVariable(bool value);
  /// Handler of SetChest: the chest's coins (the last announcement wins).
  void ChestOpen(int coin);
  /// Handler of GameOver: hides the counter; on a win offers the base reward.
  void GameOver(bool b);
  /// One physics step of the indicator: angle, rotation and the zone's texts.
  void UpdateIndicator();
  /// The regular claim: pays the base reward, saves and raises WinGame.
  void GETBUTTON();
  /// The claim with a rewarded advertisement: stops the indicator and, when an advertisement is ready and
  /// the network is reachable, hides the regular claim and plays it.
  void APPLYCLAIM();
  /// True when the device reports some network reachability.
  static bool IsInternetAvailable();
  /// Counts the summary from `start` to `end`, waits 0.6 s and raises WinGame.
  engine::Routine EndGame(int start, int end);

  /// The multiplier of the zone of `angle` (degrees): 5, 4, 3 or 2; 0 for exactly 0, which is in no zone.
  static int ZoneMultiplier(float angle);
  /// The level bonus for `levelLoop` levels played before: 50, 75 or 100.
  static int LevelBonus(int levelLoop);
  /// True once this level's reward has been paid, by either claim.
  bool Paid() const { return paid_; }

  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The reward callback: pays the multiplied reward once and ends the level after the count.
  void RewardedClaim();
  /// The view ended without paying (closed or not shown): the regular claim is offered again.
  void RewardedViewEnded();
  bool paid_ = false;
};
