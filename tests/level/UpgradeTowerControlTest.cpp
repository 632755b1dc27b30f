/*
 * Checks how a column inserts its list of upgrade floors beneath a given floor: the first at once,
 * the others at fixed intervals, with a pick-up for each entry and a lock where the entry asks for
 * one. TakenColumn supplies the column, prefabs and list; the tests then step time and count what
 * the world holds.
 */
#include <gtest/gtest.h>

#include "combat/CharacterUpgrade.h"
#include "combat/Lock.h"
#include "level/LevelTestKit.h"

namespace leveltest {
namespace {

class UpgradeTowerControlTest : public LevelTest {
 protected:
  UpgradeTowerControlTest() {
    // Pick-ups and locks that keep still, so only what the column gives them shows.
    upgradePrefab = engine::Template("Pick-up", [](engine::GameObject& root) {
      root.AddComponent<CharacterUpgrade>()->SetEnabled(false);
    });
    lockPrefab = engine::Template(
        "Lock", [](engine::GameObject& root) { root.AddComponent<Lock>()->SetEnabled(false); });
  }
  TowerManager* TakenColumn() {
    TowerManager* column = MakeColumn({{1, 0}, {1, 1}, {1, 0}});  // bases 0, 2, 5
    column->upgradePrefab = upgradePrefab;
    column->lockPrefab = lockPrefab;
    // An entry holds the lock flag, the lock's step count, then the pick-up's value and type. Only
    // the second asks for a lock.
    column->towerUpgrades = {{false, 0, 5.0f, UpgradeType::Add},
                             {true, 2, 2.0f, UpgradeType::Multiple},
                             {false, 0, 50.0f, UpgradeType::Percent}};
    return column;
  }
  static std::vector<CharacterUpgrade*> PickUps() {
    return engine::World::FindObjectsOfType<CharacterUpgrade>();
  }

  engine::Template upgradePrefab;
  engine::Template lockPrefab;
};

TEST_F(UpgradeTowerControlTest, UpgradeFloorsArriveBelowTheFloorOneEvery055Seconds) {
  TowerManager* column = TakenColumn();
  Tower* second = FloorAt(column, 1);
  column->UpgradeTowerControl(second);
  // Three floors become four before any time is stepped. The new one takes base 2, where the given
  // floor stood.
  ASSERT_EQ(column->towerDatas.size(), 4u);
  ASSERT_EQ(PickUps().size(), 1u);
  EXPECT_EQ(PickUps()[0]->transform()->position(), glm::vec3(0, 2, 0)) << "where the new floor stands";
  EXPECT_EQ(PickUps()[0]->upgradeType, UpgradeType::Add);
  EXPECT_EQ(PickUps()[0]->value, 5.0f);
  // At 0.5 s the second upgrade is not yet due; the next 0.05 s completes the interval.
  runtime.StepSeconds(0.5);
  EXPECT_EQ(column->towerDatas.size(), 4u);
  runtime.StepSeconds(0.05);
  ASSERT_EQ(column->towerDatas.size(), 5u);
  Tower* locked = FloorAt(column, 2);
  auto* lock = engine::World::FindObjectOfType<Lock>();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->transform()->parent(), locked->transform());
  EXPECT_EQ(lock->transform()->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(lock->GetSlot(), locked->slots[0].Get());
  EXPECT_EQ(lock->GetLockComplateStep(), 2);
  // The first upgrade floor starts at 2 and is 2 high, so the second starts at 4.
  EXPECT_FLOAT_EQ(PickUps()[1]->transform()->position().y, 4.0f);
  runtime.StepSeconds(0.55);
  ASSERT_EQ(column->towerDatas.size(), 6u);
  EXPECT_EQ(PickUps().size(), 3u);
  // Three floors inserted below move the given floor from index 1 to 4.
  EXPECT_EQ(second->index, 4);
  // The list is used up, so more time adds nothing.
  runtime.StepSeconds(1.0);
  EXPECT_EQ(column->towerDatas.size(), 6u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(column->towerDatas[static_cast<std::size_t>(i)].groupID, 1);
}

TEST_F(UpgradeTowerControlTest, ARefusedUpgradeFloorStillGetsItsPickUpButNoLock) {
  TowerManager* column = TakenColumn();
  column->towerUpgrades = {{true, 1, 3.0f, UpgradeType::Multiple}};
  column->RemoveTower(2);
  column->UpgradeTowerControl(FloorAt(column, 1));
  // RemoveTower left two floors, and a count still at 2 shows that the upgrade floor was refused.
  EXPECT_EQ(column->towerDatas.size(), 2u);
  ASSERT_EQ(PickUps().size(), 1u);
  EXPECT_EQ(PickUps()[0]->value, 3.0f);
  EXPECT_EQ(engine::World::FindObjectOfType<Lock>(), nullptr);
}

}  // namespace
}  // namespace leveltest
