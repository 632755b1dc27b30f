/*
 * Drives a LevelManager through the events it listens to and checks what it does to colours,
 * columns, locks and the end of the level. LockFightWinAdd counts won floors and makes the hero's
 * column grow after a delay, SetVariable hands over the game record and camera, and a column's
 * Create makes that column the current one. Delays run on the stepped clock, so several tests stop
 * one frame short of a deadline, check, and then step once more. Further tests cover the keys w
 * and l, which raise GameOver.
 */
#include <gtest/gtest.h>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/FightManager.h"
#include "combat/Lock.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Input.h"
#include "level/LevelManager.h"
#include "level/LevelTestKit.h"
#include "support/TestSupport.h"

namespace leveltest {
namespace {

class LevelManagerTest : public LevelTest {
 protected:
  // Builds three bands whose values tell list and band apart: band 2 is red 0.2 for tower colours,
  // green 0.2 for enemy colours and "Sky 2" for the sky.
  LevelManager* MakeManager() {
    auto* manager = scene().CreateGameObject("Level Manager")->AddComponent<LevelManager>();
    manager->mat_enemyTower = std::make_shared<engine::Material>();
    manager->mat_enemy = std::make_shared<engine::Material>();
    for (int band = 0; band < 3; ++band) {
      const float v = static_cast<float>(band) / 10.0f;
      manager->clrs_EnemyTower.push_back({v, 0, 0, 1});
      manager->clrs_Enemy.push_back({0, v, 0, 1});
      auto sky = std::make_shared<engine::Material>();
      sky->name = "Sky " + std::to_string(band);
      manager->skyboxes.push_back(sky);
    }
    return manager;
  }
  // A lock that keeps still: it does not count steps itself, so only the level manager's part shows.
  Lock* MakeLock(Slot* slot, int step) {
    auto* lock = scene().CreateGameObject("Lock")->AddComponent<Lock>();
    lock->SetEnabled(false);
    lock->SetLock(slot, step);
    return lock;
  }
};

TEST_F(LevelManagerTest, BandIsTheQuotientByTwelveModuloTheBandCount) {
  struct Case {
    int level;
    int bands;
    int band;
  };
  // Level 59 with 5 bands gives 59 / 12 = 4, and level 60 gives 5, which wraps to 0. Level 72
  // gives 6, which is band 6 of 7 but band 1 of 5. A band count of 0 must yield 0, as the modulo
  // cannot be taken.
  for (const Case c : {Case{0, 7, 0}, Case{11, 7, 0}, Case{12, 7, 1}, Case{60, 5, 0}, Case{59, 5, 4},
                       Case{72, 7, 6}, Case{84, 7, 0}, Case{72, 5, 1}, Case{30, 1, 0}, Case{30, 0, 0}}) {
    EXPECT_EQ(LevelManager::BandIndex(c.level, c.bands), c.band) << "level " << c.level << ", " << c.bands;
  }
}

TEST_F(LevelManagerTest, BandColoursTheSharedMaterialsAndTheSky) {
  LevelManager* manager = MakeManager();
  auto* sky = scene().CreateGameObject("Camera")->AddComponent<engine::Skybox>();
  // Level 29 gives 29 / 12 = 2, and 2 modulo the three bands stays 2.
  manager->ApplyBand(12 * 2 + 5, sky);
  EXPECT_EQ(manager->currentEnemyColor, glm::vec4(0, 0.2f, 0, 1));
  EXPECT_EQ(manager->mat_enemy->color, glm::vec4(0, 0.2f, 0, 1));
  EXPECT_EQ(manager->mat_enemyTower->color, glm::vec4(0.2f, 0, 0, 1));
  EXPECT_EQ(sky->material, manager->skyboxes[2]);
  // Black equals entry 0 of clrs_Enemy, so the default does not follow the band just applied.
  EXPECT_EQ(manager->GetDefaultEnemyColor(), glm::vec4(0, 0, 0, 1));
}

TEST_F(LevelManagerTest, EveryWonFloorGrowsTheHerosColumnAtIndexOneATenthLater) {
  LevelManager* manager = MakeManager();
  TowerManager* column = MakeColumn({{1, 1}, {1, 0}, {1, 0}});
  manager->towerManager = column;
  const engine::Ref<Tower> bottom = FloorAt(column, 0);
  EventManager::LockFightWinAdd.Invoke();
  EXPECT_EQ(manager->currentTowerStep, 1);
  // With frames of 1/60 s this is five frames; the sixth reaches 0.1 s and inserts the floor.
  runtime.StepSeconds(0.1 - 1.0 / 60);
  EXPECT_EQ(column->towerDatas.size(), 3u);
  runtime.StepFrame();
  ASSERT_EQ(column->towerDatas.size(), 4u);
  EXPECT_EQ(FloorAt(column, 0), bottom.Get());
  EXPECT_EQ(column->towerDatas[1].groupID, 1);
  // The rise of the first new floor takes 0.5 s, and an insert during it would be refused.
  runtime.StepSeconds(0.5);
  EventManager::LockFightWinAdd.Invoke();
  runtime.StepSeconds(0.1);
  EXPECT_EQ(column->towerDatas.size(), 5u);
  EXPECT_EQ(manager->currentTowerStep, 2);
}

TEST_F(LevelManagerTest, TheStepOfALockGrowsNothingBecauseTheLockAddsItsOwnFloor) {
  LevelManager* manager = MakeManager();
  TowerManager* column = MakeColumn({{1, 0}, {1, 0}, {1, 0}});
  manager->towerManager = column;
  // The lock's step is 2, so the second win is skipped and three wins take the column from 3
  // floors to 4, 4 and 5.
  MakeLock(FloorAt(column, 2)->slots[0].Get(), 2);
  manager->FindAllLock();
  ASSERT_EQ(manager->locks.size(), 1u);
  EventManager::LockFightWinAdd.Invoke();
  // Covers the 0.1 s delay and the 0.5 s rise, so a missing floor cannot be put down to an
  // unfinished insert.
  runtime.StepSeconds(0.6);
  EXPECT_EQ(column->towerDatas.size(), 4u) << "the first won floor grows the column";
  EventManager::LockFightWinAdd.Invoke();
  runtime.StepSeconds(0.6);
  EXPECT_EQ(column->towerDatas.size(), 4u) << "the second is the lock's";
  EventManager::LockFightWinAdd.Invoke();
  runtime.StepSeconds(0.6);
  EXPECT_EQ(column->towerDatas.size(), 5u);
}

TEST_F(LevelManagerTest, SetVariableLooksByBandAndFindsTheHerosColumnHalfASecondLater) {
  LevelManager* manager = MakeManager();
  GameData record;
  // 13 / 12 = 1, so band 1 of the three is expected below.
  record.level = 13;
  engine::GameObject* camera = scene().CreateGameObject("Camera");
  auto* sky = camera->AddComponent<engine::Skybox>();
  auto* cameraManager = camera->AddComponent<CameraManager>();
  cameraManager->SetEnabled(false);
  auto* gm = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  gm->gameData = &record;
  gm->cameraManager = cameraManager;
  // The enemy's column is made first, as is its figure, so taking the first of either would pick
  // the wrong column.
  TowerManager* enemyColumn = MakeColumn({{0, 0}});
  TowerManager* heroColumn = MakeColumn({{1, 0}, {1, 0}}, 7.0f);
  Character* enemy = scene().CreateGameObject("Enemy")->AddComponent<Character>();
  enemy->SetEnabled(false);
  enemy->slotType = SlotType::Enemy;
  enemy->myTower = enemyColumn;
  Character* hero = scene().CreateGameObject("Hero")->AddComponent<Character>();
  hero->SetEnabled(false);
  hero->slotType = SlotType::Friendly;
  hero->myTower = heroColumn;
  MakeLock(FloorAt(heroColumn, 1)->slots[0].Get(), 1);

  EventManager::SetVariable.Invoke(gm);
  EXPECT_EQ(manager->gameData, &record);
  EXPECT_EQ(manager->skybox, sky);
  EXPECT_EQ(sky->material, manager->skyboxes[1]);
  EXPECT_EQ(manager->GetCurrentEnemyColor(), manager->clrs_Enemy[1]);
  EXPECT_EQ(manager->locks.size(), 1u);
  runtime.StepSeconds(0.5 - 1.0 / 60);
  EXPECT_FALSE(manager->towerManager);
  runtime.StepFrame();
  EXPECT_EQ(manager->towerManager, heroColumn);
}

TEST_F(LevelManagerTest, ANewColumnTakesTheLocksTwoFrameEndsLater) {
  LevelManager* manager = MakeManager();
  TowerManager* column = MakeColumn({{1, 0}, {1, 0}});
  manager->NextTower(column);
  // The lock is made after NextTower returns, so it is found only because the search runs later.
  MakeLock(FloorAt(column, 1)->slots[0].Get(), 1);
  runtime.StepFrame();
  EXPECT_TRUE(manager->locks.empty());
  runtime.StepFrame();
  EXPECT_EQ(manager->locks.size(), 1u);
}

TEST_F(LevelManagerTest, GrowthWithoutAColumnDoesNothing) {
  LevelManager* manager = MakeManager();
  EventManager::LockFightWinAdd.Invoke();
  runtime.StepSeconds(0.2);
  // The win is counted even though there is no column to grow.
  EXPECT_EQ(manager->currentTowerStep, 1);
  EXPECT_FALSE(manager->towerManager);
}

TEST_F(LevelManagerTest, NewColumnRestartsTheCount) {
  LevelManager* manager = MakeManager();
  TowerManager* first = MakeColumn({{1, 0}, {1, 0}});
  TowerManager* second = MakeColumn({{1, 0}, {1, 0}}, 7.0f);
  manager->towerManager = first;
  // No frame is stepped here, so the count stands at 2 and both growths are still due when the
  // second column arrives.
  EventManager::LockFightWinAdd.Invoke();
  EventManager::LockFightWinAdd.Invoke();
  second->Create();
  EXPECT_EQ(manager->towerManager, second);
  EXPECT_EQ(manager->currentTowerStep, 0);
}

TEST_F(LevelManagerTest, DevelopmentKeysEndTheLevelOnceAndNeverDuringAFight) {
  MakeManager();
  std::vector<bool> results;
  EventManager::GameOver.Add(this, [&](bool win) { results.push_back(win); });
  auto* fights = scene().CreateGameObject("Fight Manager")->AddComponent<FightManager>();
  const testsupport::QuietLog quiet;  // the bare hero stands on no slot and says so
  auto* hero = scene().CreateGameObject("Hero")->AddComponent<Character>();
  // A player in currentArena is what marks a fight as being played out.
  fights->currentArena.player = hero;
  runtime.Input().keysDown = {"w"};
  runtime.StepFrame();
  EXPECT_TRUE(results.empty()) << "a fight being played out ends the level by itself";

  // An empty arena lets the keys work again.
  fights->currentArena = Arena{};
  runtime.Input().keysDown = {"l", "w"};
  runtime.StepFrame();
  EXPECT_EQ(results, (std::vector<bool>{true})) << "W and L in one frame: the level is won, not lost as well";
  runtime.Input().keysDown = {"l"};
  runtime.StepFrame();
  runtime.StepFrame();
  EXPECT_EQ(results, (std::vector<bool>{true})) << "after the end the keys do nothing";
}

TEST_F(LevelManagerTest, AKeyInTheFramesBeforeTheFinishColumnWinsEndsNothing) {
  MakeManager();
  std::vector<bool> results;
  EventManager::GameOver.Add(this, [&](bool win) { results.push_back(win); });
  TowerManager* column = MakeColumn({{0, 0}});
  column->finishTower = true;
  runtime.StepFrame();
  Character* enemy = nullptr;
  {
    engine::Scene::BuildScope scope(scene());
    enemy = scene().CreateGameObject("Enemy")->AddComponent<Character>();
    enemy->slotType = SlotType::Enemy;
    enemy->healt = 10;
    enemy->SetEnabled(false);
  }
  EventManager::StartGame.Invoke();
  runtime.StepFrames(2);
  enemy->healt = 0;  // the last fight is won
  for (int frame = 0; frame < 4; ++frame) {
    // The key is set anew for each frame, covering the frame in which the healt is noticed, the
    // waiting frame and the win itself.
    runtime.Input().keysDown = {"l"};
    runtime.StepFrame();
  }
  EXPECT_EQ(results, (std::vector<bool>{true})) << "the won level ends once, won";
}

TEST_F(LevelManagerTest, NoDevelopmentKeyAfterTheLevelEndedOtherwise) {
  MakeManager();
  std::vector<bool> results;
  // Raised before the recorder is added, so results would hold only what a key causes.
  EventManager::GameOver.Invoke(false);
  EventManager::GameOver.Add(this, [&](bool win) { results.push_back(win); });
  runtime.Input().keysDown = {"w"};
  runtime.StepFrame();
  EXPECT_TRUE(results.empty());
}

TEST_F(LevelManagerTest, DisabledManagerHearsNothing) {
  LevelManager* manager = MakeManager();
  manager->SetEnabled(false);
  EventManager::LockFightWinAdd.Invoke();
  TowerManager* column = MakeColumn({{1, 0}, {1, 0}});
  // Create announces the column, which an enabled manager would take as its towerManager.
  column->Create();
  EXPECT_EQ(manager->currentTowerStep, 0);
  EXPECT_FALSE(manager->towerManager);
}

}  // namespace
}  // namespace leveltest
