/*
 * Checks how a column builds, inserts, removes, closes and reskins its floors. A timed insert or
 * removal changes towerDatas and the floor indices at once, while the floors above travel for 0.5
 * s under a temporary animationParent; until that is gone, further inserts and removals are
 * refused with a log line. The tests therefore look at the records right after the call and at
 * positions after stepping the clock. Skin changes arrive through the ChangeTowerMesh event and
 * either apply at once or sink and raise the whole column.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "level/LevelTestKit.h"
#include "support/TestSupport.h"

namespace leveltest {
namespace {

// Has to match the logged text, since the tests count it. It stands for both refusals: an
// animation still running and an index out of range.
constexpr const char* kRefused = "Animasyon bitmedi veya gonderilen index hatali.";

class TowerManagerTest : public LevelTest {
 protected:
  // Five floors of height 2: bases at 0, 2, 4, 6, 8.
  TowerManager* FiveFloors() { return MakeColumn({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}); }
  // Keeps the log lines of a whole test, so counts add up over several refusals unless Clear is
  // called.
  testsupport::QuietLog log;
};

TEST_F(TowerManagerTest, CreateRebuildsAtOnceStackedAndAnnouncesBeforeReturning) {
  TowerManager* column = MakeColumn({{0, 0}, {0, 1}, {0, 0}});
  const engine::Ref<Tower> old = FloorAt(column, 1);
  // Both families have the same heights, so the switch to family 1 shows in the slot types and not
  // in the bases.
  for (TowerData& record : column->towerDatas) record.groupID = 1;
  std::vector<TowerManager*> announced;
  EventManager::TowerManagerIsNextTower.Add(this, [&](TowerManager* tm) {
    announced.push_back(tm);
    EXPECT_TRUE(FloorAt(tm, 2)) << "the floors stand when the column is announced";
  });
  column->Create();
  EXPECT_FALSE(old) << "old floors are gone at once";
  EXPECT_EQ(announced, std::vector<TowerManager*>{column});
  EXPECT_EQ(column->transform()->childCount(), 3);
  const std::vector<float> bases = {0, 2, 5};  // heights 2, 3, 2
  for (int i = 0; i < 3; ++i) {
    Tower* floor = FloorAt(column, i);
    EXPECT_EQ(floor->index, i);
    EXPECT_EQ(floor->towerManager, column);
    EXPECT_FLOAT_EQ(BaseY(column, i), bases[static_cast<std::size_t>(i)]);
    EXPECT_EQ(floor->slots[0]->slotType, SlotType::Friendly) << "rebuilt from the hero's family";
  }
}

TEST_F(TowerManagerTest, InsertsOutsideOneToCountMinusOneAreRefusedWithTheLogLine) {
  struct Case {
    int floors;
    int index;
  };
  // With three floors only 1 and 2 are accepted. A column of one floor has no valid index at all,
  // so 1 is refused there too.
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{3, 0}, Case{3, -1}, Case{0, 0}}) {
    std::vector<std::pair<int, int>> records(static_cast<std::size_t>(c.floors), {0, 0});
    TowerManager* column = MakeColumn(records);
    log.Clear();
    EXPECT_EQ(column->AddTower(c.index), nullptr) << c.floors << " floors, index " << c.index;
    EXPECT_EQ(log.Count(kRefused), 1);
    EXPECT_EQ(column->towerDatas.size(), static_cast<std::size_t>(c.floors));
    EXPECT_FALSE(column->animationFinish);
    EXPECT_FALSE(column->animationParent);
  }
}

TEST_F(TowerManagerTest, InsertLiftsTheFloorsAboveByTheNewFloorsHeight) {
  TowerManager* column = MakeColumn({{0, 0}, {0, 1}, {0, 0}});  // bases 0, 2, 5
  const engine::Ref<Tower> lower = FloorAt(column, 1);
  // The new floor comes from family 1, template 0, with height 2, so the old bases 2 and 5 become
  // 4 and 7.
  Tower* added = column->AddTower(1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(column->towerDatas.size(), 4u);
  EXPECT_EQ(FloorAt(column, 1), added);
  EXPECT_EQ(lower->index, 2) << "indices change at once";
  EXPECT_FLOAT_EQ(added->transform()->position().y, 2.0f) << "on the end point of the floor below";
  // Only the visual root starts at scale zero; slots and end point lie outside it and keep their
  // places.
  EXPECT_EQ(added->mesh->localScale(), glm::vec3(0.0f));
  EXPECT_EQ(added->slots[0]->slotType, SlotType::Friendly);
  ASSERT_TRUE(column->animationParent);
  EXPECT_EQ(column->animationParent->name, "Animation Parent");
  EXPECT_TRUE(column->animationFinish);
  runtime.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(BaseY(column, 2), 4.0f);
  EXPECT_FLOAT_EQ(BaseY(column, 3), 7.0f);
  EXPECT_FALSE(column->animationFinish);
  EXPECT_FALSE(column->animationParent);
  EXPECT_EQ(column->transform()->childCount(), 4) << "lifted floors are back under the column";
}

TEST_F(TowerManagerTest, SecondInsertIsRefusedUntilTheFirstHasRisenFor05Seconds) {
  TowerManager* column = MakeColumn({{0, 0}, {0, 0}});
  ASSERT_NE(column->AddTower(1), nullptr);
  runtime.StepSeconds(0.3);
  EXPECT_EQ(column->AddTower(1), nullptr);
  EXPECT_EQ(log.Count(kRefused), 1);
  EXPECT_EQ(column->towerDatas.size(), 3u);
  // 0.3 s and 0.2 s less one frame leave the rise a single frame short of 0.5 s.
  runtime.StepSeconds(0.2 - 1.0 / 60);
  EXPECT_EQ(column->AddTower(1), nullptr) << "a frame before the rise ends";
  runtime.StepFrame();
  EXPECT_NE(column->AddTower(1), nullptr);
  EXPECT_EQ(column->towerDatas.size(), 4u);
}

TEST_F(TowerManagerTest, RemoveRenumbersAtOnceWhileTheFloorsAboveDrop) {
  TowerManager* column = FiveFloors();
  // The references keep hold of the floors themselves: after the removal index 2 means another
  // floor, and removed turns false once its floor is destroyed.
  const engine::Ref<Tower> removed = FloorAt(column, 2);
  const engine::Ref<Tower> third = FloorAt(column, 3);
  const engine::Ref<Tower> fourth = FloorAt(column, 4);
  // Floors 3 and 4 lose 2 units of height below them, so bases 6 and 8 go to 4 and 6.
  column->RemoveTower(2);
  EXPECT_EQ(column->towerDatas.size(), 4u);
  EXPECT_EQ(third->index, 2);
  EXPECT_EQ(fourth->index, 3);
  EXPECT_EQ(removed->slots[0]->slotType, SlotType::Block)
      << "the removed floor's slots close in the same frame";
  EXPECT_EQ(removed->slots[1]->slotType, SlotType::Block);
  runtime.StepSeconds(0.25);
  const float midway = third->transform()->position().y;
  EXPECT_LT(midway, 6.0f);
  EXPECT_GT(midway, 4.0f);
  runtime.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(third->transform()->position().y, 4.0f);
  EXPECT_FLOAT_EQ(fourth->transform()->position().y, 6.0f);
  runtime.StepSeconds(0.1);
  EXPECT_TRUE(removed);
  runtime.StepFrame();
  EXPECT_FALSE(removed) << "destroyed 0.6 s and one frame after the removal";
}

TEST_F(TowerManagerTest, RemovingTheTopFloorHoldsAnEmptyAnimationParentFor05Seconds) {
  TowerManager* column = MakeColumn({{0, 0}, {0, 0}, {0, 0}});
  // Nothing lies above floor 2, yet the empty parent is still created and blocks the column like
  // any other animation.
  column->RemoveTower(2);
  ASSERT_TRUE(column->animationParent);
  EXPECT_EQ(column->animationParent->transform()->childCount(), 0);
  // Refused because of the running animation; the same index succeeds below once the parent is
  // gone. Unlike an insert, a removal may name index 0.
  column->RemoveTower(0);
  EXPECT_EQ(column->AddTower(1), nullptr);
  EXPECT_EQ(log.Count(kRefused), 2);
  EXPECT_EQ(column->towerDatas.size(), 2u);
  runtime.StepSeconds(0.5);
  EXPECT_FALSE(column->animationParent);
  column->RemoveTower(5);
  EXPECT_EQ(log.Count(kRefused), 3) << "an index outside the column is refused too";
  column->RemoveTower(0);
  EXPECT_EQ(column->towerDatas.size(), 1u);
}

TEST_F(TowerManagerTest, ColumnClosesOneFrameAfterStartAndNullRestoresMixedStartTypes) {
  TowerManager* column = MakeColumn({{0, 0}, {0, 1}});
  Tower* mixed = FloorAt(column, 0);
  runtime.StepFrame();
  EXPECT_EQ(mixed->slots[0]->slotType, SlotType::Friendly) << "still open in the frame the scene starts";
  runtime.StepFrame();
  EXPECT_EQ(mixed->slots[0]->slotType, SlotType::Block);
  EXPECT_EQ(mixed->slots[1]->slotType, SlotType::Block);
  EXPECT_EQ(FloorAt(column, 1)->slots[0]->slotType, SlotType::Block);
  // Null is not written into the slots: it gives each one back the type it started with, Friendly
  // and Enemy side by side.
  column->SetActiveAllSlot(SlotType::Null);
  EXPECT_EQ(mixed->slots[0]->slotType, SlotType::Friendly);
  EXPECT_EQ(mixed->slots[1]->slotType, SlotType::Enemy);
  EXPECT_EQ(FloorAt(column, 1)->slots[0]->slotType, SlotType::Enemy);
  column->SetActiveAllSlot(SlotType::Friendly);
  EXPECT_EQ(mixed->slots[1]->slotType, SlotType::Friendly);
}

TEST_F(TowerManagerTest, AuthoringAppendStacksWithoutTouchingTheAnimationState) {
  TowerManager* column = MakeColumn({{0, 1}});
  // Set by hand, so that both a refusal and a reset of the flag by AddTower without an index would
  // show.
  column->animationFinish = true;
  Tower* top = column->AddTower();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->index, 1);
  EXPECT_FLOAT_EQ(top->transform()->position().y, 3.0f);
  EXPECT_TRUE(column->animationFinish);
  EXPECT_FALSE(column->animationParent);
  EXPECT_EQ(column->GetTowerDataIndex(column->towerDatas[1]), 1);
  // Holds the same floor as record 1 but is a separate object, so a lookup by floor would find it
  // where none is expected.
  const TowerData stranger{1, 0, top};
  EXPECT_EQ(column->GetTowerDataIndex(stranger), -1) << "records are found by identity";
}

TEST_F(TowerManagerTest, SkinChangeWithoutDurationDarkensEveryFloorAndLevelsTheColumnAtOnce) {
  // The catalogue has to change before MakeColumn, which builds from it. Skin B has two materials,
  // so the checks reach past the first.
  catalogue->towerGroups[0].towerPrefab[0] =
      TestFloor(2, {}, {{"A", {{1, 0, 0, 1}}}, {"B", {{0, 0, 1, 1}, {0, 1, 0, 1}}}});
  TowerManager* column = MakeColumn({{0, 0}, {0, 0}});
  column->transform()->SetLocalPosition({0, 5, 0});
  EventManager::ChangeTowerMesh.Invoke("B", 0.0f, true);
  EXPECT_EQ(column->currentTowerName, "B");
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, 0.0f);
  for (int i = 0; i < 2; ++i) {
    Tower* floor = FloorAt(column, i);
    EXPECT_FALSE(floor->meshDatas[0].mesh->activeSelf());
    EXPECT_TRUE(floor->meshDatas[1].mesh->activeSelf());
    for (const Tower::MeshData& skin : floor->meshDatas) {
      for (const auto& material : skin.mesh->GetComponent<engine::Renderer>()->materials())
        EXPECT_EQ(material->color, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    }
  }
  // The same skin without darkening must bring back the template's own colour, so that colour has
  // to survive the dark phase.
  EventManager::ChangeTowerMesh.Invoke("B", 0.0f, false);
  EXPECT_EQ(FloorAt(column, 1)->meshDatas[1].mesh->GetComponent<engine::Renderer>()->materials()[1]->color,
            glm::vec4(0, 1, 0, 1));
}

TEST_F(TowerManagerTest, SkinChangeWithDurationSinksWithTheOldSkinAndRisesWithTheNew) {
  catalogue->towerGroups[0].towerPrefab[0] = TestFloor(2, {}, {{"A", {{1, 0, 0, 1}}}, {"B", {{0, 0, 1, 1}}}});
  TowerManager* column = MakeColumn({{0, 0}});
  EventManager::ChangeTowerMesh.Invoke("A", 0.0f, false);
  Tower* floor = FloorAt(column, 0);
  // The duration counts for each half: 0.5 s down to -30 with A, then 0.5 s up to 0 with B.
  EventManager::ChangeTowerMesh.Invoke("B", 0.5f, true);
  runtime.StepSeconds(0.25);
  EXPECT_LT(column->transform()->localPosition().y, 0.0f);
  EXPECT_TRUE(floor->meshDatas[0].mesh->activeSelf()) << "down with the old skin";
  EXPECT_EQ(column->currentTowerName, "A");
  runtime.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, -30.0f);
  EXPECT_TRUE(floor->meshDatas[1].mesh->activeSelf());
  EXPECT_EQ(column->currentTowerName, "B");
  EXPECT_EQ(floor->meshDatas[1].mesh->GetComponent<engine::Renderer>()->materials()[0]->color,
            glm::vec4(0.1f, 0.1f, 0.1f, 1.0f))
      << "darkened at the start of the rise";
  runtime.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, 0.0f);
}

TEST_F(TowerManagerTest, AnImmediateSkinChangeReplacesOneStillSinking) {
  catalogue->towerGroups[0].towerPrefab[0] = TestFloor(2, {}, {{"A", {{1, 0, 0, 1}}}, {"B", {{0, 0, 1, 1}}}});
  TowerManager* column = MakeColumn({{0, 0}});
  EventManager::ChangeTowerMesh.Invoke("B", 0.5f, true);
  runtime.StepSeconds(0.2);
  EventManager::ChangeTowerMesh.Invoke("A", 0.0f, false);
  // The replaced change would have switched to B at 0.5 s and ended at 1 s, so 1.5 s is long
  // enough for a leftover to show.
  runtime.StepSeconds(1.5);
  EXPECT_EQ(column->currentTowerName, "A");
  EXPECT_TRUE(FloorAt(column, 0)->meshDatas[0].mesh->activeSelf());
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, 0.0f);
}

TEST_F(TowerManagerTest, FloorsFollowTheColumnsSkinWhenBuilt) {
  catalogue->towerGroups[1].towerPrefab[0] = TestFloor(2, {}, {{"A", {{1, 0, 0, 1}}}, {"B", {{0, 0, 1, 1}}}});
  TowerManager* column = MakeColumn({{1, 0}, {1, 0}});
  EXPECT_FALSE(FloorAt(column, 0)->meshDatas[0].mesh->activeSelf()) << "no skin named yet: all hidden";
  EventManager::ChangeTowerMesh.Invoke("B", 0.0f, false);
  // Inserted floors take the column's current skin without another ChangeTowerMesh.
  Tower* added = column->AddTower(1);
  EXPECT_TRUE(added->meshDatas[1].mesh->activeSelf());
  EXPECT_FALSE(added->meshDatas[0].mesh->activeSelf());
}

}  // namespace
}  // namespace leveltest
