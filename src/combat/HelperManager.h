#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Character;
class GameManager;
class HelperOffer;
class TowerManager;

/// Decides after every fight and every taken upgrade whether the hero is stuck: no enemy floor left that
/// it can beat and no upgrade within reach. Then, when a rewarded advertisement is ready, it opens the
/// helper offer.
class HelperManager : public engine::Component {
 public:
  /// The enemy strength of each floor that still holds enemies, rebuilt at every check.
  std::vector<int> allEnemyValue;
  /// The hero, taken at start from the scene's CharacterUpgradeManager.
  engine::Ref<Character> player;
  /// A column has been rebuilt (takeover) since the last check.
  bool nextTower = false;

  /// Handler of SetVariable: takes the scene's helper offer panel (the interface root's helper panel).
  void SetVariable(GameManager* gm);
  /// Handler of FightManagerCompleted and UpgradeManagerComplate: (re)starts the check.
  void HelperControl();
  /// Handler of TowerManagerIsNextTower.
  void NextTower(TowerManager* t);
  /// Handler of GameOver.
  void GameOver(bool win);
  /// The check: three frame ends (a takeover in between cancels it), then the outmatched and in-reach
  /// rules and the question for an advertisement.
  engine::Routine f_HelperControl();

  /// True when no value of `enemyValues` is strictly less than `healt` (an empty list counts as outmatched).
  static bool Outmatched(const std::vector<int>& enemyValues, int healt);
  /// The sum of the health on `Enemy` start-type slots of every floor in the scene, one per floor with a
  /// non-zero sum.
  static std::vector<int> EnemyFloorValues();
  /// True when some floor's first slot that holds an upgrade pick-up is not `Block`.
  static bool UpgradeInReach();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Decide();
  engine::Ref<HelperOffer> helperPanel;
  bool gameover = false;
  engine::RoutineHandle cor_Helper;
};
