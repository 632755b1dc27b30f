/*
 * Checks how slots find, hold, release and match figures. FindNearSlot is compared with a plain
 * walk over the scene while slots move, vanish and fill up. ConnectSlot and DisConnectSlot change
 * the links between figure and slot, and DisConnectSlot also hands killTower on to lastKillTower.
 * ConnectFight reads those links and the slot's enemySlots, then raises FightManagerAddCharacter
 * per fighter and FightManagerControlArena at the end, so a figure must be connected before a
 * fight can start.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "level/LevelTestKit.h"

namespace leveltest {
namespace {

class SlotTest : public LevelTest {
 protected:
  Slot* MakeSlot(SlotType type, glm::vec3 at) {
    engine::GameObject* object = scene().CreateGameObject("Slot");
    object->transform()->SetPosition(at);
    engine::Scene::BuildScope scope(scene());
    auto* slot = object->AddComponent<Slot>();
    slot->slotType = type;
    return slot;
  }
  // A figure that stays where it is put: its own start (which attaches it to a slot) does not run.
  Character* MakeFigure(SlotType type, int healt = 10, glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject* object = scene().CreateGameObject("Figure");
    object->transform()->SetPosition(at);
    engine::Scene::BuildScope scope(scene());
    auto* figure = object->AddComponent<Character>();
    figure->slotType = type;
    figure->healt = healt;
    figure->SetEnabled(false);
    return figure;
  }
  // A floor whose first slot (Friendly) faces the next two; returns the floor.
  Tower* FightFloor(SlotType second, SlotType third) {
    Tower* floor =
        engine::World::Instantiate(TestFloor(2, {SlotType::Friendly, second, third}))->GetComponent<Tower>();
    // The link runs one way: slots 1 and 2 get no enemySlots of their own here, so a fight can
    // only start from slot 0.
    floor->slots[0]->enemySlots = {floor->slots[1], floor->slots[2]};
    return floor;
  }
};

TEST_F(SlotTest, FindNearSlotTakesTheNearestFreeSlotOfTheTypeAndTheFirstOnTies) {
  Slot* right = MakeSlot(SlotType::Friendly, {1, 0, 0});
  Slot* left = MakeSlot(SlotType::Friendly, {-1, 0, 0});
  // At distance 0.1 this slot would beat the two at distance 1 if occupied slots counted.
  Slot* occupied = MakeSlot(SlotType::Friendly, {0.1f, 0, 0});
  Slot* enemy = MakeSlot(SlotType::Enemy, {0, 0, 0});
  occupied->character = MakeFigure(SlotType::Friendly);
  EXPECT_EQ(Slot::FindNearSlot({0, 0, 0}, SlotType::Friendly), right) << "equal distance: the first created";
  // From x = -0.1 the left slot is 0.9 away and the right one 1.1.
  EXPECT_EQ(Slot::FindNearSlot({-0.1f, 0, 0}, SlotType::Friendly), left);
  EXPECT_EQ(Slot::FindNearSlot({0, 0, 0.5f}, SlotType::Enemy), enemy);
  right->character = MakeFigure(SlotType::Friendly);
  left->character = MakeFigure(SlotType::Friendly);
  EXPECT_EQ(Slot::FindNearSlot({0.1f, 0, 0}, SlotType::Friendly), nullptr) << "occupied slots never count";
  EXPECT_EQ(Slot::FindNearSlot({0, 0, 0}, SlotType::Block), nullptr);
}

// The nearest free slot as a walk over every slot in scene order finds it.
Slot* WalkedNearest(const glm::vec3& target, SlotType type) {
  Slot* best = nullptr;
  float bestDistance = 0.0f;
  for (Slot* slot : engine::World::FindObjectsOfType<Slot>()) {
    // The character test reads the slot as it is now, so a slot filled a moment ago drops out.
    if (slot->slotType != type || slot->character) continue;
    const float distance = glm::distance(slot->transform()->position(), target);
    // The strict comparison keeps the earlier slot when two are equally far, which is the tie rule
    // FindNearSlot has to match.
    if (best == nullptr || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

TEST_F(SlotTest, FindNearSlotFollowsSlotsThatMoveAppearAndGo) {
  // Three columns of twelve floors, each floor with slots at x -1, 0 and +1 (the middle one an enemy's);
  // the outer slots of neighbouring columns two units apart share a place, so ties are everywhere.
  std::vector<engine::GameObject*> columns;
  // Floors are stored column by column, so index c * 12 + f is floor f of column c: 3 lies in the
  // first column, 30 and 31 are floors 6 and 7 of the third.
  std::vector<engine::GameObject*> floors;
  for (int c = 0; c < 3; ++c) {
    engine::GameObject* column = scene().CreateGameObject("Column");
    column->transform()->SetPosition({2.0f * static_cast<float>(c), 0, 0});
    columns.push_back(column);
    for (int f = 0; f < 12; ++f) {
      engine::GameObject* floor = scene().CreateGameObject("Floor", column->transform());
      floor->transform()->SetLocalPosition({0, 1.5f * static_cast<float>(f), 0});
      floors.push_back(floor);
      for (int s = -1; s <= 1; ++s) {
        engine::GameObject* place = scene().CreateGameObject("Slot", floor->transform());
        place->transform()->SetLocalPosition({static_cast<float>(s), 0, 0});
        engine::Scene::BuildScope scope(scene());
        place->AddComponent<Slot>()->slotType = s == 0 ? SlotType::Enemy : SlotType::Friendly;
      }
    }
  }
  // Compares both searches on a grid of 23 by 30 places for two types. The z of 0.25 keeps the
  // targets off the plane of the slots. A failed ASSERT_EQ leaves just this lambda, so later
  // stages still run and report under their own name.
  const auto expectWalked = [](const char* after) {
    for (float x = -3.0f; x <= 8.0f; x += 0.5f) {
      for (float y = -2.0f; y <= 20.0f; y += 0.75f) {
        for (SlotType type : {SlotType::Friendly, SlotType::Enemy}) {
          const glm::vec3 target{x, y, 0.25f};
          ASSERT_EQ(Slot::FindNearSlot(target, type), WalkedNearest(target, type))
              << after << ": at (" << x << ", " << y << ")";
        }
      }
    }
  };
  expectWalked("built");
  // Only the parent's transform changes here, so the search has to notice moves that reach a slot
  // through its ancestors.
  columns[1]->transform()->SetPosition({3.0f, 5.0f, 0});
  expectWalked("a column moved");
  floors[3]->transform()->SetParent(columns[2]->transform(), false);
  expectWalked("a floor moved to another column");
  floors[30]->SetActive(false);
  expectWalked("a floor hidden");
  engine::World::DestroyImmediate(floors[31]);
  expectWalked("a floor destroyed");
  Slot* added = MakeSlot(SlotType::Friendly, {7.5f, 19.0f, 0});
  expectWalked("a slot added");
  // The field is written directly, without ConnectSlot, so the search must look at character when
  // asked and not rely on being told.
  added->character = MakeFigure(SlotType::Friendly);
  expectWalked("a slot taken");
  // At this distance a height difference of some 20 units is lost in float precision, so slots
  // above one another tie and the first in scene order wins.
  EXPECT_EQ(Slot::FindNearSlot({1e7f, 0, 0}, SlotType::Enemy), WalkedNearest({1e7f, 0, 0}, SlotType::Enemy))
      << "a place far outside every cell";
}

TEST_F(SlotTest, ConnectMovesParentsLinksAndUpgradesBeforeAnnouncingTheSlot) {
  Tower* floor = FightFloor(SlotType::Enemy, SlotType::Enemy);
  floor->transform()->SetPosition({3, 4, 0});
  Slot* slot = floor->slots[0].Get();
  auto* upgrade = scene().CreateGameObject("Pick-up")->AddComponent<CharacterUpgrade>();
  upgrade->SetEnabled(false);
  upgrade->upgradeType = UpgradeType::Add;
  upgrade->value = 5;
  slot->characterUpgrade = upgrade;
  // The hero's 10 and the pick-up's Add of 5 give the 15 expected at the announcement.
  Character* hero = MakeFigure(SlotType::Friendly, 10, {9, 9, 9});
  std::vector<int> healtAtAnnouncement;
  EventManager::LockKeyActive.Add(this, [&](Slot* announced) {
    EXPECT_EQ(announced, slot);
    healtAtAnnouncement.push_back(hero->healt);
  });
  slot->ConnectSlot(hero);
  EXPECT_EQ(hero->transform()->position(), slot->transform()->position());
  EXPECT_EQ(hero->transform()->parent(), slot->transform());
  EXPECT_EQ(slot->character, hero);
  EXPECT_EQ(hero->currentSlot, slot);
  EXPECT_EQ(healtAtAnnouncement, std::vector<int>{15}) << "the upgrade is applied before LockKeyActive";
  floor->transform()->SetPosition({3, 6, 0});
  EXPECT_EQ(hero->transform()->position().y, 6.0f) << "the figure moves with its floor";
}

TEST_F(SlotTest, DisconnectKeepsTheSlotAndMovesTheFightFloorIntoLastKillTower) {
  Tower* floor = FightFloor(SlotType::Enemy, SlotType::Enemy);
  Tower* earlier = FightFloor(SlotType::Enemy, SlotType::Enemy);
  floor->transform()->SetPosition({0, 2, 0});
  Slot* slot = floor->slots[0].Get();
  Character* hero = MakeFigure(SlotType::Friendly);
  slot->ConnectSlot(hero);
  // Set by hand in place of a ConnectFight, which would record the floor itself.
  hero->killTower = floor;
  hero->lastKillTower = earlier;
  slot->DisConnectSlot(hero);
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_EQ(hero->transform()->position(), slot->transform()->position()) << "world position kept";
  EXPECT_FALSE(slot->character);
  EXPECT_EQ(hero->currentSlot, slot) << "the figure still knows where it came from";
  EXPECT_EQ(hero->lastKillTower, floor);
  EXPECT_FALSE(hero->killTower);

  // In this second round killTower is already null, and DisConnectSlot must not copy that null
  // over lastKillTower.
  slot->ConnectSlot(hero);
  slot->DisConnectSlot(hero);
  EXPECT_EQ(hero->lastKillTower, floor) << "no fight floor leaves the last one as it was";
}

TEST_F(SlotTest, FightAnnouncesTheFacingEnemiesInOrderThenTheHeroThenResolves) {
  Tower* floor = FightFloor(SlotType::Enemy, SlotType::Enemy);
  Character* first = MakeFigure(SlotType::Enemy);
  Character* second = MakeFigure(SlotType::Enemy);
  floor->slots[2]->ConnectSlot(first);
  floor->slots[1]->ConnectSlot(second);
  // The list names slot 2 before slot 1, so the expected order follows enemySlots and not the
  // slots' index on the floor.
  floor->slots[0]->enemySlots = {floor->slots[2], floor->slots[1]};
  Character* hero = MakeFigure(SlotType::Friendly);
  floor->slots[0]->ConnectSlot(hero);
  std::vector<std::string> journal;
  EventManager::FightManagerAddCharacter.Add(this, [&](Character* c) {
    journal.push_back(c == first ? "first" : c == second ? "second" : c == hero ? "hero" : "?");
    EXPECT_EQ(hero->killTower, floor) << "the fight floor is recorded before any fighter is announced";
  });
  EventManager::FightManagerControlArena.Add(this, [&] { journal.push_back("resolve"); });
  floor->slots[0]->ConnectFight();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "hero", "resolve"}));
}

TEST_F(SlotTest, NoFightWithoutAFigureOnAFacingEnemySlot) {
  struct Case {
    const char* what;
    SlotType second;
    bool secondHolds;
    SlotType third;
    bool thirdHolds;
  };
  // A facing slot counts only if it is of type Enemy and also holds a figure. In the first case
  // each of the two slots meets one half of the rule, which must not add up to a fight.
  const Case cases[] = {
      {"an empty Enemy slot and a Block slot holding a figure", SlotType::Enemy, false, SlotType::Block,
       true},
      {"a Friendly slot holding an enemy figure", SlotType::Friendly, true, SlotType::Null, false},
  };
  for (const Case& c : cases) {
    Tower* floor = FightFloor(c.second, c.third);
    if (c.secondHolds) floor->slots[1]->ConnectSlot(MakeFigure(SlotType::Enemy));
    if (c.thirdHolds) floor->slots[2]->ConnectSlot(MakeFigure(SlotType::Enemy));
    Character* hero = MakeFigure(SlotType::Friendly);
    floor->slots[0]->ConnectSlot(hero);
    // A floor unrelated to the slots in use, so an unwanted write to killTower would be visible.
    Tower* before = FightFloor(SlotType::Enemy, SlotType::Enemy);
    hero->killTower = before;
    int raised = 0;
    EventManager::FightManagerAddCharacter.Add(this, [&](Character*) { ++raised; });
    EventManager::FightManagerControlArena.Add(this, [&] { ++raised; });
    floor->slots[0]->ConnectFight();
    EXPECT_EQ(raised, 0) << c.what;
    EXPECT_EQ(hero->killTower, before) << c.what;
    // The lambdas refer to this pass's raised, so they must go before it leaves scope; the next
    // pass adds its own.
    EventManager::FightManagerAddCharacter.Remove(this);
    EventManager::FightManagerControlArena.Remove(this);
  }
  Tower* lonely = FightFloor(SlotType::Enemy, SlotType::Enemy);
  lonely->slots[1]->ConnectSlot(MakeFigure(SlotType::Enemy));
  int raised = 0;
  EventManager::FightManagerControlArena.Add(this, [&] { ++raised; });
  // Slot 0 faces an enemy but holds no figure; slot 1 holds one but has an empty enemySlots.
  lonely->slots[0]->ConnectFight();
  lonely->slots[1]->ConnectFight();
  EXPECT_EQ(raised, 0) << "an empty slot and a slot facing nothing start no fight";
}

}  // namespace
}  // namespace leveltest
