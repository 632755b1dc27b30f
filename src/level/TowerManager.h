#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/SlotType.h"
#include "level/TowerData.h"
#include "level/TowerPrefabData.h"

class Character;
class Tower;

/// One tower column: an ordered list of floor records (bottom first) and the floors built for them. It
/// builds, inserts and removes floors, opens and closes all its slots, adds its upgrade floors after a
/// takeover, dresses its floors in a shop skin and, as the finish column, watches for the end of the level.
class TowerManager : public engine::Component {
 public:
  /// This column is the level's finish column (one per level).
  bool finishTower = false;
  /// The catalogue of floor templates.
  std::shared_ptr<const TowerPrefabData> towerPrefabData;
  /// Template index of floors inserted during play.
  int add_PrefabID = 0;
  /// Family index of floors inserted during play.
  int add_GroupID = 0;
  /// The floors, index 0 at the bottom.
  std::vector<TowerData> towerDatas;
  /// Upgrade pick-up template placed for each upgrade floor.
  engine::Template upgradePrefab;
  /// Lock template placed on upgrade floors that are locked.
  engine::Template lockPrefab;
  /// Upgrade floors inserted, in order, when the hero takes the column over.
  std::vector<TowerUpgradeData> towerUpgrades;
  /// Temporary parent of the floors that move during an insert or removal.
  engine::Ref<engine::GameObject> animationParent;
  /// True while an insert or removal animation runs.
  bool animationFinish = false;
  /// The skin shown on every floor; empty at creation.
  std::string currentTowerName;

  /// The line written when an insert or removal is refused.
  static constexpr const char* kRefusedLog = "Animasyon bitmedi veya gonderilen index hatali.";
  /// Time the floors above take to rise or drop during an insert or removal, in seconds.
  static constexpr float kShiftTime = 0.5f;
  /// Spacing of the upgrade floors' inserts, in seconds (just longer than kShiftTime).
  static constexpr float kUpgradeSpacing = 0.55f;
  /// Local height the column sinks to in the first half of an animated skin change.
  static constexpr float kSinkDepth = -30.0f;

  void OnEnable() override;
  void OnDisable() override;
  /// Column start: closes every slot one frame after the scene starts.
  void Start() override;

  /// Destroys every child at once and builds the floors again from `towerDatas`, stacked on each other's
  /// `endPos`; raises TowerManagerIsNextTower with this column before returning.
  void Create();
  /// Create without the announcement: builds the floors from `towerDatas` while a level scene is built.
  void BuildFloors();
  /// Inserts a floor of (`add_GroupID`, `add_PrefabID`) at `index` (1 to floor count - 1), lifting the
  /// floors above in 0.5 s. Returns the new floor, or nullptr with the refusal log line while animating or
  /// for an index outside that range.
  Tower* AddTower(int index);
  /// Authoring: appends a floor of (`add_GroupID`, `add_PrefabID`) at the top, without lifting anything.
  Tower* AddTower();
  /// Removes the floor at `index` (0 to floor count - 1): the record goes at once, the floor's slots close at
  /// once, the floors above drop in 0.5 s and the floor is destroyed 0.6 s and one frame later. Refused with
  /// the log line while animating or for an index outside that range.
  void RemoveTower(int index);
  /// Inserts the upgrade floors of `towerUpgrades` one after another, 0.55 s apart, below `tower`, each with
  /// its pick-up and, when locked, its lock.
  void UpgradeTowerControl(Tower* tower);
  /// Every slot of every floor gets `type`, or its start type when `type` is `Null`.
  void SetActiveAllSlot(SlotType type);
  /// Sets every floor's `index` to its record's position in `towerDatas`.
  void SetAllTowerIndex();
  /// Position of the record `data` (by identity) in `towerDatas`, -1 if absent.
  int GetTowerDataIndex(const TowerData& data) const;
  /// End of an insert or removal: moves the animation parent's children back under the column, destroys the
  /// animation parent and clears `animationFinish`.
  void DestroyAnimationParent();
  /// Handler of StartGame: the finish column starts watching the enemies present now.
  void StartGame();
  /// Handler of GameOver: a level already ended is not ended again by the finish watch.
  void GameOver(bool win);
  /// This finish column watches the enemies and none of them stands: it wins the level within a frame.
  bool EnemiesBeaten() const;
  /// Handler of ChangeTowerMesh: shows skin `towerName` on every floor, darkened when `locked`; at once when
  /// `duration` is 0, else sinking to local y -30 and rising back, `duration` seconds each way.
  void ChangeTowerMesh(std::string towerName, float duration, bool locked);

 private:
  bool levelOver_ = false;
  bool watching_ = false;
  std::vector<engine::Ref<Character>> watchedEnemies_;
  engine::Routine f_ColumnStart();
  engine::Routine f_FinishWatch();
  engine::Routine f_UpgradeTowerControl(engine::Ref<Tower> tower);
  /// Builds the floor of `record` as a child of the column in the current skin; nullptr (with an error line)
  /// when the catalogue has no such template.
  Tower* BuildFloor(TowerData& record);
  /// Parents the floors from `first` to the top to a new "Animation Parent" at `at`.
  void GatherAbove(int first, const glm::vec3& at);
  /// `currentTowerName` = `towerName`, shown on every floor.
  void ShowSkin(const std::string& towerName);
  /// Darkens every floor when `locked`, else gives every floor its own colours back.
  void ApplyShadow(bool locked);
};
