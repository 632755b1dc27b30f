// Locks counting won floors beside the level manager, their keys, and chests carried by enemies.
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/Chest.h"
#include "combat/CombatFixture.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "engine/Animator.h"
#include "level/LevelManager.h"
#include "support/TestSupport.h"

namespace combat_test {
namespace {

// Each test sets up columns, lets some frames pass so that the scene's objects start, and then
// drives a lock either through won fights or by direct AddStep calls. Checks that follow a
// destroyed object use engine::Ref, which turns false once the object is gone.
class LockTest : public CombatFixture {
 protected:
  /// A lock on the first slot of floor `floor` of `column`.
  Lock* AddLock(TowerManager* column, int floor, int step) {
    Tower* tower = column->towerDatas.at(static_cast<std::size_t>(floor)).tower.Get();
    engine::GameObject* object = engine::World::Instantiate(content::LockTemplate(), tower->transform());
    auto* lock = object->GetComponent<Lock>();
    // `step` is the number of counted steps after which this lock adds its key floor.
    lock->SetLock(tower->slots[0].Get(), step);
    return lock;
  }
  // Returns once the hero is back in a friendly slot, so the fight is decided before the caller
  // checks anything.
  void WinOn(Character* hero, Slot* slot) {
    DropOn(hero, slot);
    StepUntil([hero] { return hero->slotType == SlotType::Friendly; });
  }
};

TEST_F(LockTest, LockWithStepTwoGetsItsKeyFloorOnTheSecondWonFloorAndOpens) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain, kPlain});
  TowerManager* enemies = AddColumn(8, {kPlain, kPlain, kSingle, kSingle, kSingle, kSingle});
  Character* hero = AddFigure(content::FigureKind::Player, 20, SlotAt(own, 1));
  // Floors 2 to 5 each get one enemy of 5 against the hero's 20. The fights take floors 5, 4 and
  // 3, and the enemy on floor 2 is left standing.
  for (int floor = 2; floor < 6; ++floor)
    AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, floor, 1));
  Lock* lock = AddLock(own, 2, 2);
  // Taken before the column grows: the pointer keeps naming the locked slot when new floors shift
  // its index.
  Slot* locked = SlotAt(own, 2);
  auto* level = scene->CreateGameObject("Level")->AddComponent<LevelManager>();
  level->towerManager = own;
  // The level manager has to know the lock before the first win, because it counts the steps and
  // decides who grows the column.
  level->FindAllLock();
  runtime.StepFrames(2);
  EXPECT_EQ(locked->slotType, SlotType::Block);  // closed by the column one frame after the start
  runtime.StepFrame();
  EXPECT_EQ(SlotAt(own, 0)->slotType, SlotType::Friendly);  // the hero opened its column in this frame ...
  EXPECT_EQ(locked->slotType, SlotType::Block);             // ... and the lock closed its slot after that
  EventManager::PlayGame.Invoke();

  WinOn(hero, SlotAt(enemies, 5));
  // Two fights are won here, yet the lock stands at step 1.
  WinOn(hero, SlotAt(enemies, 4));  // first step: the level manager grows the column
  EXPECT_EQ(lock->GetCurrentStep(), 1);
  EXPECT_EQ(own->towerDatas.size(), 4u);
  EXPECT_TRUE(engine::World::FindObjectsOfType<LockKey>().empty());
  WinOn(hero, SlotAt(enemies, 3));  // second step: the lock adds its key floor instead
  EXPECT_EQ(lock->GetCurrentStep(), 2);
  ASSERT_EQ(own->towerDatas.size(), 5u);
  const auto keys = engine::World::FindObjectsOfType<LockKey>();
  ASSERT_EQ(keys.size(), 1u);
  // The key floor came in at index 1, below the locked floor, where the hero can reach it.
  Slot* keySlot = keys[0]->GetSlot();
  EXPECT_EQ(keySlot, SlotAt(own, 1));
  EXPECT_EQ(keys[0]->transform()->parent(), keySlot->transform());
  EXPECT_EQ(keys[0]->GetLock(), lock);

  engine::Ref<LockKey> key = keys[0];
  engine::Ref<Lock> lockRef = lock;
  DropOn(hero, keySlot);
  EXPECT_EQ(hero->animator->lastTrigger(), "Victory");
  // The mesh now hangs under the lock while the key object still exists, and the key's animator is
  // off so that it cannot work against the flight.
  EXPECT_EQ(keys[0]->keyMesh->parent(), lock->transform());
  EXPECT_FALSE(keys[0]->animator->enabled());
  // At 60 frames a second 0.4 s is 24 frames, so after 23 the slot must still be closed.
  runtime.StepFrames(23);
  EXPECT_EQ(locked->slotType, SlotType::Block);
  runtime.StepFrame();  // 0.4 s of flight
  EXPECT_EQ(locked->slotType, SlotType::Friendly);
  EXPECT_TRUE(lock->unlockAnimator->enabled());
  runtime.StepFrame();
  EXPECT_FALSE(key);
  DropOn(hero, locked);
  EXPECT_EQ(hero->currentSlot.Get(), locked);
  // The opened lock removes itself within these three seconds, while its slot stays in use.
  runtime.StepSeconds(3.0);
  EXPECT_FALSE(lockRef);
  EXPECT_EQ(events->Count("LockFightWinAdd"), 3);
}

// Reaching the step while the column is still moving must delay the key floor, not lose it.
TEST_F(LockTest, KeyFloorWaitsForTheColumnToStopAnimatingAndLaterStepsDoNothing) {
  testsupport::QuietLog log;
  TowerManager* own = AddColumn(0, {kPlain, kPlain, kPlain});
  Lock* lock = AddLock(own, 2, 2);
  runtime.StepFrames(4);
  // Puts the column into its floor animation, so both steps below arrive while it is busy.
  ASSERT_NE(own->AddTower(1), nullptr);
  lock->AddStep();
  lock->AddStep();
  runtime.StepSeconds(0.4);
  EXPECT_EQ(own->towerDatas.size(), 4u);
  runtime.StepSeconds(0.2);
  EXPECT_EQ(own->towerDatas.size(), 5u);
  runtime.StepFrame();
  EXPECT_EQ(engine::World::FindObjectsOfType<LockKey>().size(), 1u);
  // No refusal was logged, so the lock waited for the column instead of asking too early.
  EXPECT_EQ(log.Count(TowerManager::kRefusedLog), 0);
  // A third step still raises the counter, but must not bring a second key floor.
  lock->AddStep();
  runtime.StepSeconds(1.0);
  EXPECT_EQ(lock->GetCurrentStep(), 3);
  EXPECT_EQ(own->towerDatas.size(), 5u);
}

TEST_F(LockTest, AKeyTakenAgainWhileItFliesFliesAndOpensOnce) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain, kPlain});
  Character* hero = AddFigure(content::FigureKind::Player, 20, SlotAt(own, 0));
  Lock* lock = AddLock(own, 2, 1);
  runtime.StepFrames(4);
  lock->AddStep();
  StepUntil([] { return !engine::World::FindObjectsOfType<LockKey>().empty(); });
  engine::Ref<LockKey> key = engine::World::FindObjectsOfType<LockKey>().at(0);
  Slot* keySlot = key->GetSlot();
  runtime.StepSeconds(1.0);  // the key has grown in
  // Empties the log so that it holds only the triggers of this flight.
  hero->animator->ClearTriggerLog();
  // Counted after the growth has ended, since a growth tween finishing later would upset the
  // comparison.
  const std::size_t tweensBefore = runtime.Tweens().ActiveCount();

  EventManager::LockKeyActive.Invoke(keySlot);
  EXPECT_TRUE(key->IsFlying());
  const std::size_t tweensInFlight = runtime.Tweens().ActiveCount();
  EXPECT_EQ(tweensInFlight, tweensBefore + 2) << "one move and one turn";
  EventManager::LockKeyActive.Invoke(keySlot);  // the same frame
  runtime.StepSeconds(0.2);
  EventManager::LockKeyActive.Invoke(keySlot);  // half-way through the flight
  EXPECT_EQ(runtime.Tweens().ActiveCount(), tweensInFlight) << "no second flight";
  EXPECT_EQ(hero->animator->triggerLog(), (std::vector<std::string>{"Victory"}));
  // 0.45 s after the first call the 0.4 s flight is over. A flight restarted at 0.2 s would last
  // until 0.6 s and leave the lock closed here.
  runtime.StepSeconds(0.25);
  EXPECT_TRUE(lock->unlockAnimator->enabled());
  EXPECT_FALSE(key);
}

// The chest is a child of its carrier, so it has to be detached before the carrier's body is
// destroyed or it would go with it.
TEST_F(LockTest, ChestOutlivesItsCarrierAndOpens) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain});
  TowerManager* enemies = AddColumn(8, {kPlain, kPlain, kPlain, kSingle});
  Character* hero = AddFigure(content::FigureKind::Player, 20, SlotAt(own, 1));
  Character* carrier = AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 3, 1));
  engine::GameObject* box = engine::World::Instantiate(content::ChestTemplate(50), carrier->position(),
                                                       {1, 0, 0, 0}, carrier->transform());
  auto* chest = box->GetComponent<Chest>();
  chest->character = carrier;
  Begin();
  EXPECT_EQ(events->Count("SetChest(50)"), 1);
  EXPECT_FALSE(chest->fx->activeSelf());
  engine::Ref<engine::GameObject> body = carrier->gameObject();
  engine::Ref<engine::GameObject> chestObject = box;
  DropOn(hero, SlotAt(enemies, 3));
  StepUntil([carrier] { return carrier->fall; });
  runtime.StepFrame();
  EXPECT_EQ(box->transform()->parent(), nullptr);
  EXPECT_TRUE(chest->fx->activeSelf());
  runtime.StepSeconds(1.0);
  // The lid needs at most a second to reach this turn about the x axis. The comparison is per
  // component, with a small tolerance for rounding.
  const glm::quat open = glm::angleAxis(glm::radians(Chest::kOpenAngle), glm::vec3(1, 0, 0));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(chest->hinge->localRotation(), open, 1e-5f)));
  // By now more than four seconds have passed since the fall: the body is gone and the chest
  // remains.
  runtime.StepSeconds(3.1);
  EXPECT_FALSE(body);
  EXPECT_TRUE(chestObject);
}

}  // namespace
}  // namespace combat_test
