// The hero's drag and placement loop, floor removal and column takeover, driven by pointer input.
#include <algorithm>
#include <glm/common.hpp>
#include <string>
#include <vector>

#include "combat/CharacterUpgrade.h"
#include "combat/CombatFixture.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/TextMesh.h"
#include "level/LevelManager.h"

namespace combat_test {
namespace {

// Plays the hero's side of a level with simulated pointer input, then reads back slots, columns,
// animator flags and recorded events. Columns come before figures, because a figure is created at
// the position of an existing slot. Begin then runs the frames in which figures attach and raises
// PlayGame, after which presses and drops take effect. A drop beside an enemy starts a fight that
// blocks the hero until it is won, and the win can lead to a removed floor or a column taken over.
class CharacterTest : public CombatFixture {
 protected:
  /// The hero's column at x 0: two plain floors, the hero on the top one.
  void ArrangeHero(int healt, FloorKind heroFloor = kPlain) {
    own = AddColumn(0, {kPlain, heroFloor});
    hero = AddFigure(content::FigureKind::Player, healt, SlotAt(own, 1));
  }
  /// Drops the hero on `slot` and runs the frames until the fight there is over and the hero is free.
  void WinOn(Slot* slot) {
    DropOn(hero, slot);
    // The hero is Block while it fights and Friendly once it is free. StepUntil gives up after 600
    // frames without failing, so a fight that never ends shows up only in the caller's own checks.
    StepUntil([this] { return hero->slotType == SlotType::Friendly; });
  }
  // Copies the names recorded from index `first` on, so later raises do not change the result.
  // `first` must not exceed the current number of names.
  std::vector<std::string> Since(std::size_t first) const {
    return {events->names.begin() + static_cast<long>(first), events->names.end()};
  }

  TowerManager* own = nullptr;
  Character* hero = nullptr;
};

TEST_F(CharacterTest, DropWithinThreeUnitsConnectsAndAtThreeReturnsToTheFightCheckOfItsSlot) {
  for (const float distance : {2.99f, 3.0f}) {
    SCOPED_TRACE(distance);
    // The framework sets the fixture up once per test, so the second distance needs this manual
    // reset to begin with a fresh scene.
    TearDown();
    SetUp();
    // The hero starts facing an enemy: standing there starts no fight, coming back to it does.
    ArrangeHero(20, kSingle);
    Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(own, 1, 1));
    TowerManager* other = AddColumn(8, {kPlain, kPlain});
    Begin();
    Slot* start = SlotAt(own, 1);
    Slot* target = SlotAt(other, 1);
    // The ray through the screen's centre runs straight along the camera's axis: the drop lands exactly.
    const glm::vec3 drop = target->transform()->position() + glm::vec3(0, distance, 0);
    // The camera has to move before Press, which projects the hero through the main camera to find
    // where to press.
    engine::Camera::main()->transform()->SetPosition({drop.x, drop.y, -22});
    const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    Press(hero);
    PointerFrame(false, true, false, centre);
    ASSERT_EQ(hero->position(), drop);
    PointerFrame(false, false, true, centre);
    // The limit is exclusive. The target is at y 2, so a drop at y 4.99 connects and one at y 5
    // does not. Going back to the start slot begins the fight there, which turns the enemy's
    // slotType to Block.
    const bool returned = distance >= 3.0f;
    EXPECT_EQ(hero->currentSlot.Get(), returned ? start : target);
    EXPECT_EQ(enemy->slotType, returned ? SlotType::Block : SlotType::Enemy);
    EXPECT_FALSE(hero->lastSlot);
  }
}

TEST_F(CharacterTest, PressBeforePlayLeavesTheSlotButFollowsOnlyAfterPlay) {
  ArrangeHero(10);
  TowerManager* other = AddColumn(8, {kPlain, kPlain});
  // The same four frames as in Begin, but without PlayGame, so the hero is attached while play has
  // not begun.
  runtime.StepFrames(4);
  Slot* start = SlotAt(own, 1);
  const glm::vec3 before = hero->position();
  Press(hero);
  Release(SlotAt(other, 1)->transform()->position());
  // The press already counts and empties the slot, yet the hero neither follows the pointer nor is
  // placed by the release.
  EXPECT_EQ(events->Count("CharacterTake"), 1);
  EXPECT_FALSE(start->character);
  EXPECT_EQ(hero->position(), before);
  EXPECT_EQ(events->Count("CharacterPlace"), 0);
  EventManager::PlayGame.Invoke();
  // There is no second press: the hero taken before play is still held, so this release is enough
  // to place it.
  Release(SlotAt(other, 1)->transform()->position());
  EXPECT_EQ(hero->currentSlot.Get(), SlotAt(other, 1));
  // One pulse for the take and one for the placement. The release before play adds none.
  EXPECT_EQ(std::vector<engine::HapticPattern>(engine::Haptics::Played()),
            (std::vector<engine::HapticPattern>{engine::HapticPattern::Selection,
                                                engine::HapticPattern::RigidImpact}));
}

TEST_F(CharacterTest, TheAnimatorsTellThePlayersFigureAndWhenItIsHeld) {
  ArrangeHero(10);
  TowerManager* other = AddColumn(8, {kPlain, kSingle});
  Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(other, 1));
  Begin();
  EXPECT_TRUE(hero->animator->GetBool("Player"));
  EXPECT_FALSE(enemy->animator->GetBool("Player"));
  EXPECT_FALSE(hero->animator->GetBool("Held"));
  Press(hero);
  EXPECT_TRUE(hero->animator->GetBool("Held"));
  // The hero goes back to its own slot, so Held has to end with the release itself and not with a
  // change of slot.
  Release(SlotAt(own, 1)->transform()->position());
  EXPECT_FALSE(hero->animator->GetBool("Held")) << "let go";
}

TEST_F(CharacterTest, TheDraggedHeroStaysUnderThePointerAndWholeOnTheScreen) {
  ArrangeHero(10);
  AddColumn(8, {kPlain, kPlain});
  Begin();
  Press(hero);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The camera looks at (4, 4) from 22 units away; the movement surface is 4 units behind the figures.
  // Away from the edges the feet are at the pointer; near them (the box reaches a little below the feet)
  // the body comes in to stay on the screen.
  const struct {
    // Pointer positions are in pixels. atFeet is true where the whole body fits on the screen with
    // its feet at the pointer.
    glm::vec2 pointer;
    bool atFeet;
  } cases[] = {{{w / 2, h / 2}, true},  {{w * 0.8f, h * 0.3f}, true},
               {{w * 0.1f, 3}, false},  {{w - 3, h * 0.5f}, false},
               {{2, 2}, false},         {{w - 2, h - 2}, false},
               {{w / 2, h - 2}, false}, {{2, h - 2}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
    PointerFrame(false, true, false, c.pointer);
    // Keeping the body on the screen may shift it in x and y, but its depth stays the same for all
    // these pointers.
    EXPECT_EQ(hero->position().z, hero->selectedDistance);
    const glm::vec2 feet = ScreenOf(hero->position());
    if (c.atFeet) {
      EXPECT_NEAR(feet.x, c.pointer.x, 0.5f);
      EXPECT_NEAR(feet.y, c.pointer.y, 0.5f);
    }
    // The screen rectangle of the body's box, all eight corners projected.
    const engine::BoxCollider& body = *hero->boxCollider;
    // The bounds start inverted and the projected corners pull them apart. A corner off the screen
    // still drives low below 0 or high beyond the screen size, so the starting values cannot hide
    // it.
    glm::vec2 low(w, h);
    glm::vec2 high(0.0f);
    for (const float x : {-0.5f, 0.5f}) {
      for (const float y : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
          // A corner is the box's centre plus or minus half its size along the world axes. Under
          // perspective the near and far faces project to different sizes, so both have to be
          // included.
          const glm::vec2 p = ScreenOf(hero->position() + body.center + glm::vec3(x, y, z) * body.size);
          low = glm::min(low, p);
          high = glm::max(high, p);
        }
      }
    }
    EXPECT_GE(low.x, -0.5f);
    EXPECT_GE(low.y, -0.5f);
    EXPECT_LE(high.x, w + 0.5f);
    EXPECT_LE(high.y, h + 0.5f);
    // This limits the correction in the other direction: the body may not be pushed so far inwards
    // that the pointer leaves it.
    EXPECT_TRUE(c.pointer.x >= low.x && c.pointer.x <= high.x && c.pointer.y >= low.y &&
                c.pointer.y <= high.y)
        << "the pointer is over the figure's body";
  }
}

TEST_F(CharacterTest, AQuickPressMovingOnWithinItsFrameStillPicksTheHeroUp) {
  ArrangeHero(10);
  TowerManager* other = AddColumn(8, {kPlain, kPlain});
  Begin();
  const glm::vec2 body = ScreenOf(hero->position() + glm::vec3(0, 1, 0));
  const glm::vec2 target = content::DragPointer(glm::vec2(SlotAt(other, 1)->transform()->position()));
  // The release point must be well away from the body. Otherwise a pick made at the last pointer
  // position could hit the hero too, and the test would prove nothing.
  ASSERT_GT(glm::distance(body, target), 50.0f);
  // A flick: down on the hero, then moved on and let go over the other column before the frame runs.
  engine::InputState& input = runtime.Input();
  // Press, move and release all arrive before one StepFrame, so the pick has to use the place of
  // the press, and taking and placing happen in the same frame.
  input.PointerPress(body);
  input.PointerMove(body + glm::vec2(50, 0));
  input.PointerRelease(target);
  runtime.StepFrame();
  EXPECT_EQ(events->Count("CharacterTake"), 1);
  EXPECT_EQ(hero->currentSlot.Get(), SlotAt(other, 1));
}

TEST_F(CharacterTest, AnEndedLevelTakesNoMorePressesAndAHeldHeroGoesBackToItsSlot) {
  for (const bool win : {false, true}) {
    SCOPED_TRACE(win ? "won" : "lost");
    TearDown();
    SetUp();
    ArrangeHero(20);
    TowerManager* enemies = AddColumn(8, {kPlain, kSingle});
    AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 1, 1));
    Begin();
    Press(hero);
    PointerFrame(false, true, false,
                 content::DragPointer(glm::vec2(SlotAt(enemies, 1)->transform()->position())));
    // The hero is held over the enemy floor at this moment. No frame runs before the checks below,
    // so the event handler itself must put it back on its slot and parent it there.
    EventManager::GameOver.Invoke(win);
    EXPECT_EQ(hero->currentSlot.Get(), SlotAt(own, 1));
    EXPECT_EQ(hero->transform()->parent(), SlotAt(own, 1)->transform());
    // Letting go after the end, with the pointer still over the enemy floor, must not place the
    // hero there.
    PointerFrame(false, false, true,
                 content::DragPointer(glm::vec2(SlotAt(enemies, 1)->transform()->position())));
    Press(hero);
    Release(SlotAt(enemies, 1)->transform()->position());
    // Two seconds leave time for a fight started by mistake to show. The single CharacterTake is
    // the press made before the end.
    runtime.StepSeconds(2.0);
    EXPECT_EQ(events->Count("CharacterTake"), 1);
    EXPECT_EQ(hero->currentSlot.Get(), SlotAt(own, 1));
    EXPECT_EQ(events->Count("FightManagerCompleted"), 0) << "no fight after the end";
  }
}

TEST_F(CharacterTest, PressesOnAnEnemyOrOnAFightingHeroRaiseNothing) {
  ArrangeHero(10);
  TowerManager* enemies = AddColumn(8, {kPlain, kPlain, kPlain, kSingle});
  Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 3, 1));
  Begin();
  Press(enemy);
  EXPECT_EQ(events->Count("CharacterTake"), 0);
  DropOn(hero, SlotAt(enemies, 3));
  ASSERT_EQ(hero->slotType, SlotType::Block);
  Press(hero);
  // The one take comes from the press inside DropOn. The press during the fight adds none.
  EXPECT_EQ(events->Count("CharacterTake"), 1);
}

TEST_F(CharacterTest, LeavingAClearedFloorOfAFourFloorColumnRemovesItOnce) {
  ArrangeHero(20);
  TowerManager* enemies = AddColumn(8, {kPlain, kPlain, kSingle, kSingle});
  AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 2, 1));
  AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 3, 1));
  Begin();
  // The reference becomes empty when the tower is destroyed, so it can be tested after the floor
  // has left towerDatas.
  engine::Ref<Tower> top = enemies->towerDatas[3].tower;
  WinOn(SlotAt(enemies, 3));
  // A drop far from every slot goes back to the floor just won: nothing is removed.
  Press(hero);
  // The nearest slot is the one just won at (6.5, 6), about 8.4 units away and so outside the
  // connecting distance of 3.
  Release({4, 14, 0});
  EXPECT_EQ(hero->currentSlot->tower.Get(), top.Get());
  EXPECT_EQ(events->Count("LockFightWinAdd"), 0);
  DropOn(hero, SlotAt(enemies, 2));
  EXPECT_EQ(events->Count("LockFightWinAdd"), 1);
  // The record leaves the list during the drop itself, so indices above the removed floor would
  // shift from here on. The tower object is checked only after another 0.7 seconds.
  EXPECT_EQ(enemies->towerDatas.size(), 3u);
  EXPECT_FALSE(hero->lastKillTower);
  runtime.StepSeconds(0.7);
  EXPECT_FALSE(top);
  EXPECT_EQ(events->Count("LockFightWinAdd"), 1);
}

TEST_F(CharacterTest, WinningOnAThreeFloorColumnTakesItOver) {
  ArrangeHero(20);
  TowerManager* near = AddColumn(8, {kPlain, kPlain, kSingle});
  near->towerUpgrades = {{false, 0, 10.0f, UpgradeType::Add}};
  TowerManager* far = AddColumn(16, {kPlain, kSingle});
  AddFigure(content::FigureKind::Normal, 5, SlotAt(near, 2, 1));
  AddFigure(content::FigureKind::Normal, 50, SlotAt(far, 1, 1));
  Begin();
  // The column at x 8 is nearer than the one at x 16, so it is open while the far one stays
  // blocked until the takeover.
  ASSERT_EQ(hero->currentEnemyTower.Get(), near);
  ASSERT_EQ(SlotAt(far, 1)->slotType, SlotType::Block);
  DropOn(hero, SlotAt(near, 2));
  StepUntil([this] { return events->Count("FightManagerCompleted") > 0; });
  // The mark is set after the fight has ended, so the list below holds just the events of the
  // single frame that performs the takeover.
  const std::size_t mark = events->names.size();
  runtime.StepFrame();
  // The pointer is not touched in this frame: the take and the place are raised by the takeover as
  // it moves the hero to its new slot. The order is part of the check.
  EXPECT_EQ(Since(mark), (std::vector<std::string>{"CameraMoveNextPoint", "CharacterTake",
                                                   "TowerManagerIsNextTower", "CharacterPlace"}));
  for (const TowerData& record : own->towerDatas) {
    // The old column is closed completely, so the hero cannot be dropped there again.
    for (const auto& slot : record.tower->slots) EXPECT_EQ(slot->slotType, SlotType::Block);
  }
  EXPECT_EQ(SlotAt(far, 1)->slotType, SlotType::Friendly);
  EXPECT_EQ(hero->myTower.Get(), near);
  EXPECT_EQ(hero->currentEnemyTower.Get(), far);
  EXPECT_EQ(hero->enemyTowers.size(), 1u);
  for (const TowerData& record : near->towerDatas) EXPECT_EQ(record.groupID, TowerPrefabData::kPlayerGroup);
  ASSERT_TRUE(hero->currentSlot);
  // The first upgrade floor goes in at once below the floor won on, which now stands at index 3.
  EXPECT_EQ(near->towerDatas.size(), 4u);
  EXPECT_EQ(hero->currentSlot.Get(), SlotAt(near, 3));
  EXPECT_EQ(hero->transform()->parent(), hero->currentSlot->transform());
  EXPECT_FALSE(hero->lastKillTower);
  // A floor won in a takeover is kept, so the removal event seen in the four-floor case is not
  // raised here.
  EXPECT_EQ(events->Count("LockFightWinAdd"), 0);
  runtime.StepSeconds(1.0);
  const auto pickups = engine::World::FindObjectsOfType<CharacterUpgrade>();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->value, 10.0f);
}

TEST_F(CharacterTest, TakingOverTheLastColumnLeavesNoEnemyColumn) {
  ArrangeHero(20);
  TowerManager* last = AddColumn(8, {kPlain, kSingle});
  AddFigure(content::FigureKind::Normal, 5, SlotAt(last, 1, 1));
  Begin();
  WinOn(SlotAt(last, 1));
  // The camera is asked to move on even when no enemy column is left.
  EXPECT_EQ(events->Count("CameraMoveNextPoint"), 1);
  EXPECT_FALSE(hero->currentEnemyTower);
  EXPECT_TRUE(hero->enemyTowers.empty());
  EXPECT_EQ(hero->myTower.Get(), last);
  for (const TowerData& record : own->towerDatas) {
    for (const auto& slot : record.tower->slots) EXPECT_EQ(slot->slotType, SlotType::Block);
  }
}

TEST_F(CharacterTest, TakeoverOfASingleRecordColumnAddsNoUpgradeFloors) {
  ArrangeHero(20);
  TowerManager* single = AddColumn(8, {kSingle});
  single->towerUpgrades = {{false, 0, 10.0f, UpgradeType::Add}};
  AddFigure(content::FigureKind::Normal, 5, SlotAt(single, 0, 1));
  Begin();
  WinOn(SlotAt(single, 0));
  // This waits longer than the one second after which the three-floor case finds its pick-up, so a
  // late one would be noticed.
  runtime.StepSeconds(1.5);
  EXPECT_EQ(hero->myTower.Get(), single);
  EXPECT_EQ(single->towerDatas.size(), 1u);
  EXPECT_TRUE(engine::World::FindObjectsOfType<CharacterUpgrade>().empty());
  EXPECT_EQ(hero->currentSlot.Get(), SlotAt(single, 0));
}

TEST_F(CharacterTest, TwoEnemyColumnsAtEqualDistanceOpenTheOneFoundFirst) {
  ArrangeHero(20);
  TowerManager* right = AddColumn(8, {kPlain, kPlain});
  TowerManager* left = AddColumn(-8, {kPlain, kPlain});
  Begin();
  // Both columns are 8 units from the hero. The right one was added first, and an equal distance
  // does not replace it.
  EXPECT_EQ(hero->currentEnemyTower.Get(), right);
  EXPECT_EQ(SlotAt(right, 1)->slotType, SlotType::Friendly);
  EXPECT_EQ(SlotAt(left, 1)->slotType, SlotType::Block);
}

TEST_F(CharacterTest, FallingTwicePushesOnceAndTheBodyGoesFourSecondsLater) {
  TowerManager* column = AddColumn(0, {kSingle});
  Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(column, 0, 1));
  runtime.StepFrames(2);
  engine::Ref<engine::GameObject> body = enemy->gameObject();
  engine::Ref<engine::GameObject> model = enemy->mesh->gameObject();
  // A plain pointer is enough here, because the torso is read only before the body is destroyed.
  engine::Rigidbody* torso = enemy->ragdollRigidbodys[0].Get();
  enemy->Fall();
  // No frame runs between the two falls, so gravity cannot alter the velocity, and a second push
  // would show as a difference. The push acts as an impulse: the speed is kFallPush divided by the
  // mass.
  const glm::vec3 pushed = torso->velocity;
  enemy->Fall();
  EXPECT_EQ(torso->velocity, pushed);
  EXPECT_NEAR(glm::length(pushed), Character::kFallPush / torso->mass, 1e-3f);
  for (const auto& bone : enemy->ragdollRigidbodys) EXPECT_FALSE(bone->isKinematic);
  EXPECT_FALSE(enemy->boxCollider->enabled());
  EXPECT_FALSE(enemy->healtText->gameObject()->activeSelf());
  EXPECT_FALSE(SlotAt(column, 0, 1)->character);
  // The two steps bracket the delay: the body exists after 3.9 seconds and is gone after 4.1. The
  // model is tracked separately and has to go as well.
  runtime.StepSeconds(3.9);
  EXPECT_TRUE(body);
  runtime.StepSeconds(0.2);
  EXPECT_FALSE(body);
  EXPECT_FALSE(model);
}

TEST_F(CharacterTest, BonesLeftOffUntilTheFallFallAsBonesLeftOnWould) {
  // Two figures in one place: one as built (its bones switched off while kinematic), one with its bones on.
  Character* waiting = AddFigure(content::FigureKind::Normal, 5, SlotAt(AddColumn(0, {kSingle}), 0, 1));
  Character* running = AddFigure(content::FigureKind::Normal, 5, SlotAt(AddColumn(0, {kSingle}), 0, 1));
  for (const auto& bone : running->ragdollRigidbodys) bone->SetEnabled(true);
  runtime.StepFrames(2);
  ASSERT_EQ(waiting->ragdollRigidbodys.size(), running->ragdollRigidbodys.size());
  EXPECT_FALSE(waiting->ragdollRigidbodys[0]->enabled());
  waiting->Fall();
  running->Fall();
  for (int frame = 1; frame <= 90; ++frame) {
    runtime.StepFrame();
    for (std::size_t i = 0; i < waiting->ragdollRigidbodys.size(); ++i) {
      // Positions are compared exactly in each of the 90 frames, so the first frame in which the
      // two bodies part is the one reported.
      ASSERT_EQ(waiting->ragdollRigidbodys[i]->transform()->position(),
                running->ragdollRigidbodys[i]->transform()->position())
          << "bone " << i << " in frame " << frame;
    }
  }
  // Two bodies that never moved would agree as well, so this makes sure that they really fell.
  EXPECT_LT(waiting->ragdollRigidbodys[0]->transform()->position().y, -1.0f) << "the body fell";
}

TEST_F(CharacterTest, AWonLevelMakesTheHeroDanceOnceAndDeaf) {
  ArrangeHero(20);
  TowerManager* enemies = AddColumn(8, {kPlain, kSingle});
  Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 1, 1));
  Begin();
  // A lost level triggers no animation, and the win raised afterwards still has its effect.
  EventManager::GameOver.Invoke(false);
  EXPECT_TRUE(hero->animator->triggerLog().empty());
  EventManager::GameOver.Invoke(true);
  runtime.StepFrame();
  EXPECT_EQ(hero->animator->lastTrigger(), "Dance");
  EXPECT_TRUE(enemy->animator->triggerLog().empty());
  EXPECT_EQ(engine::World::FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
  // With the collider off, the press below finds nothing to pick up.
  EXPECT_FALSE(hero->boxCollider->enabled());
  Press(hero);
  EXPECT_EQ(events->Count("CharacterTake"), 0);
}

TEST_F(CharacterTest, EnemyLabelsTakeTheLevelsEnemyColourAtTheEndOfTheFrame) {
  ArrangeHero(20);
  TowerManager* enemies = AddColumn(8, {kSingle});
  Character* enemy = AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 0, 1));
  auto* level = scene->CreateGameObject("Level")->AddComponent<LevelManager>();
  level->currentEnemyColor = {0.1f, 0.2f, 0.3f, 1.0f};
  runtime.StepFrame();
  // The colour is read after the first frame, so whatever that frame sets on the hero's label is
  // already included.
  const engine::Color heroColor = hero->healtText->color;
  hero->SetVariable(nullptr);
  enemy->SetVariable(nullptr);
  // Right after SetVariable the label does not have the level's colour yet. It takes one more
  // frame to arrive, and the hero's label is left as it was.
  EXPECT_NE(enemy->healtText->color, level->currentEnemyColor);
  runtime.StepFrame();
  EXPECT_EQ(enemy->healtText->color, level->currentEnemyColor);
  EXPECT_EQ(hero->healtText->color, heroColor);
}

}  // namespace
}  // namespace combat_test
