#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Material;
class Skybox;
}  // namespace engine
class GameData;
class GameManager;
class Lock;
class TowerManager;

/// The level's controller: gives the level its look by its band of twelve levels, keeps the hero's column and
/// the locks, counts the enemy floors won since the hero took its column and grows that column by one floor
/// per step that no lock takes care of. In development W wins and L loses the level, once, and not while a
/// fight is being played out.
class LevelManager : public engine::Component {
 public:
  /// The material shared by all enemy floors.
  std::shared_ptr<engine::Material> mat_enemyTower;
  /// The material shared by all enemy figures.
  std::shared_ptr<engine::Material> mat_enemy;
  /// One sky material per band.
  std::vector<std::shared_ptr<engine::Material>> skyboxes;
  /// Enemy floor colour per band.
  std::vector<glm::vec4> clrs_EnemyTower;
  /// Enemy figure colour per band; its length is the number of bands.
  std::vector<glm::vec4> clrs_Enemy;
  /// The progress record, taken on SetVariable.
  GameData* gameData = nullptr;
  /// The sky component on the camera's object, taken on SetVariable.
  engine::Ref<engine::Skybox> skybox;
  /// The enemy colour of this level.
  glm::vec4 currentEnemyColor{1.0f};
  /// The locks present in the scene at the last FindAllLock.
  std::vector<engine::Ref<Lock>> locks;
  /// Floors won since the hero took its current column.
  int currentTowerStep = 0;
  /// The hero's current column.
  engine::Ref<TowerManager> towerManager;
  /// The level has ended (GameOver was raised); the development keys do nothing more.
  bool levelOver = false;

  /// Levels per colour band.
  static constexpr int kLevelsPerBand = 12;
  /// Delay of FindFirstTowerManager after SetVariable, in seconds.
  static constexpr float kFindTowerDelay = 0.5f;
  /// Delay of ControlEmptyTower after a step, in seconds.
  static constexpr float kGrowthDelay = 0.1f;

  void OnEnable() override;
  void OnDisable() override;
  /// Development keys while the level runs, no fight is being played out and the finish column has not seen
  /// the last enemy beaten: W raises GameOver(true), else L raises GameOver(false).
  void Update() override;
  /// Handler of GameOver: the level is over.
  void GameOver(bool win);

  /// Handler of SetVariable: the level's look from its band, the lock list, and FindFirstTowerManager 0.5 s
  /// later.
  void SetVariable(GameManager* gm);
  /// Applies the look of the band of level index `level` and takes `sky` as the sky component.
  void ApplyBand(int level, engine::Skybox* sky);
  /// The enemy colour of this level.
  glm::vec4 GetCurrentEnemyColor() const { return currentEnemyColor; }
  /// The enemy colour of band 0.
  glm::vec4 GetDefaultEnemyColor() const;
  /// `towerManager` = the column of the first `Friendly` figure's slot; unchanged when there is none.
  void FindFirstTowerManager();
  /// `locks` = every lock now in the scene.
  void FindAllLock();
  /// Handler of LockFightWinAdd: counts a won floor and checks the growth 0.1 s later.
  void AddStep();
  /// Handler of TowerManagerIsNextTower: the hero has a new column; the count restarts.
  void NextTower(TowerManager* tm);
  /// Grows the hero's column at index 1 unless a lock completes at the current step.
  void ControlEmptyTower();

  /// The band of level index `level`: (level / 12) modulo `bandCount` (never negative); 0 without bands.
  static int BandIndex(int level, int bandCount);

 private:
  engine::Routine f_NextTower();
};
