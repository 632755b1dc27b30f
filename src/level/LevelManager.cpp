/*
 * Drives a level through events. SetVariable applies the colours, collects the locks and looks up
 * the hero's column a little later; each LockFightWinAdd then counts a step, which after a short
 * delay either grows that column or is left to a lock. TowerManagerIsNextTower changes the column
 * and restarts the count. The step count, lock list and column are shared by these handlers, which
 * are registered only between OnEnable and OnDisable.
 */
#include "level/LevelManager.h"

#include <cstddef>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/FightManager.h"
#include "combat/Lock.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "level/TowerManager.h"

void LevelManager::OnEnable() {
  EventManager::SetVariable.Add(this, &LevelManager::SetVariable);
  EventManager::LockFightWinAdd.Add(this, &LevelManager::AddStep);
  EventManager::TowerManagerIsNextTower.Add(this, &LevelManager::NextTower);
  EventManager::GameOver.Add(this, &LevelManager::GameOver);
}

void LevelManager::OnDisable() {
  EventManager::SetVariable.Remove(this, &LevelManager::SetVariable);
  EventManager::LockFightWinAdd.Remove(this, &LevelManager::AddStep);
  EventManager::TowerManagerIsNextTower.Remove(this, &LevelManager::NextTower);
  EventManager::GameOver.Remove(this, &LevelManager::GameOver);
}

void LevelManager::Update() {
  if (levelOver) return;
  // The keys are read first: in nearly every frame neither is down and the scene need not be searched.
  const bool win = engine::Input::GetKeyDown("w");
  if (!win && !engine::Input::GetKeyDown("l")) return;
  // A fight being played out is decided already and ends the level by itself if it ends it at all.
  const FightManager* fights = engine::World::FindObjectOfType<FightManager>();
  if (fights != nullptr && fights->currentArena.player) return;
  // Nor may a key end a level whose last enemy is beaten: the finish column wins it in the next frame.
  for (const TowerManager* column : engine::World::FindObjectsOfType<TowerManager>()) {
    if (column->EnemiesBeaten()) return;
  }
  // The event comes back to GameOver below, which sets levelOver and so stops further key presses.
  // With both keys down in one frame, `win` is true and W prevails.
  EventManager::GameOver.Invoke(win);
}

void LevelManager::GameOver(bool /*win*/) {
  levelOver = true;
}

void LevelManager::SetVariable(GameManager* gm) {
  engine::Skybox* sky = nullptr;
  if (gm->cameraManager) sky = gm->cameraManager->gameObject()->GetComponent<engine::Skybox>();
  gameData = gm->gameData;
  ApplyBand(gameData != nullptr ? gameData->level : 0, sky);
  FindAllLock();
  // Until the delay ends towerManager keeps its earlier value; while that is empty, steps are
  // counted but no floor is added.
  Invoke("FindFirstTowerManager", kFindTowerDelay, [this] { FindFirstTowerManager(); });
}

int LevelManager::BandIndex(int level, int bandCount) {
  if (bandCount <= 0) return 0;
  // Level 30 with 4 bands gives 30 / 12 = 2, band 2; level 60 gives 5 % 4 = 1. Division truncates
  // towards zero, so level -13 gives -1, which the next line turns into band 3.
  int band = (level / kLevelsPerBand) % bandCount;
  return band < 0 ? band + bandCount : band;
}

void LevelManager::ApplyBand(int level, engine::Skybox* sky) {
  skybox = sky;
  // Without bands the sky component is still stored, but the colours and materials stay as they
  // were.
  if (clrs_Enemy.empty()) return;
  const auto band = static_cast<std::size_t>(BandIndex(level, static_cast<int>(clrs_Enemy.size())));
  currentEnemyColor = clrs_Enemy[band];
  // The band comes from the length of clrs_Enemy, so the other lists may be shorter; a band past
  // their end leaves that material unchanged. The materials are shared, so one assignment
  // recolours everything that uses them.
  if (mat_enemyTower && band < clrs_EnemyTower.size()) mat_enemyTower->color = clrs_EnemyTower[band];
  if (mat_enemy) mat_enemy->color = clrs_Enemy[band];
  if (skybox && band < skyboxes.size()) skybox->material = skyboxes[band];
}

glm::vec4 LevelManager::GetDefaultEnemyColor() const {
  return clrs_Enemy.empty() ? glm::vec4(1.0f) : clrs_Enemy.front();
}

void LevelManager::FindFirstTowerManager() {
  for (Character* figure : engine::World::FindObjectsOfType<Character>()) {
    if (figure->slotType != SlotType::Friendly) continue;
    towerManager = figure->myTower;
    return;
  }
}

void LevelManager::FindAllLock() {
  locks.clear();
  for (Lock* lock : engine::World::FindObjectsOfType<Lock>()) locks.emplace_back(lock);
}

void LevelManager::AddStep() {
  ++currentTowerStep;
  Invoke("ControlEmptyTower", kGrowthDelay, [this] { ControlEmptyTower(); });
}

void LevelManager::ControlEmptyTower() {
  // The step is compared when the delay ends, so NextTower may have reset it to 0 in between.
  for (const engine::Ref<Lock>& lock : locks) {
    // That lock adds the floor itself, with its key.
    if (lock && lock->GetLockComplateStep() == currentTowerStep) return;
  }
  if (towerManager) towerManager->AddTower(1);
}

void LevelManager::NextTower(TowerManager* tm) {
  towerManager = tm;
  currentTowerStep = 0;
  StartRoutine(f_NextTower());
}

// The old lock list stays in use until the second end of frame, when it is replaced by the locks
// then in the scene.
engine::Routine LevelManager::f_NextTower() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  FindAllLock();
}
