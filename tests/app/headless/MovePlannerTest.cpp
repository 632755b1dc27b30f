// The bot's choice of slot on a small level: a helping pick-up before a fight, a harmful one never, the
// lowest beatable floor, back home after a fight.
#include "app/headless/MovePlanner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/headless/InputDriver.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "level/Tower.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;
using move_planner::MoveKind;

// Pins the edges where a pick-up changes nothing: adding 0 or multiplying by 1 leaves the health
// as it was and so does not help, and Null does not help even with a positive value of 5.
TEST(MovePlannerTest, PickUpsHelpWhenTheyRaiseHealth) {
  const struct {
    UpgradeType type;
    float value;
    bool helps;
  } cases[] = {{UpgradeType::Add, 5, true},        {UpgradeType::Add, 0, false},
               {UpgradeType::Add, -5, false},      {UpgradeType::Percent, 10, true},
               {UpgradeType::Percent, -10, false}, {UpgradeType::Multiple, 2, true},
               {UpgradeType::Multiple, 1, false},  {UpgradeType::Multiple, 0.5f, false},
               {UpgradeType::Null, 5, false}};
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("pick-ups");
  // One component serves for the whole table, since the loop overwrites its type and value before
  // asking.
  auto* upgrade = scene.CreateGameObject("PickUp")->AddComponent<CharacterUpgrade>();
  for (const auto& c : cases) {
    upgrade->upgradeType = c.type;
    upgrade->value = c.value;
    EXPECT_EQ(move_planner::Helps(*upgrade), c.helps) << UpgradeTypeName(c.type) << " " << c.value;
  }
}

class MovePlannerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's table. The first row under the header is floor 0, so the 40 stands on floor 2.
    const fs::path table =
        fs::temp_directory_path() / ("stackfall-planner-" + std::to_string(::getpid()) + ".csv");
    // Hero 10; own column: a harmful and a helping pick-up; enemy column: 300, 40, 45 from the bottom.
    std::ofstream(table)
        << "Tower 0,Tower 1\n,\nPlayer=10,Normal=300\nUpgrade=+=-5,Fat=40\nUpgrade=x=5,Normal=45";
    Options options;
    options.headless = true;
    options.seed = 3;
    options.levelFile = table.string();
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
    fs::remove(table);
    // The level gets two game seconds to come up before PLAYGAME is pressed, and two more before
    // the hero is looked up.
    Settle();
    ASSERT_TRUE(InputDriver::PressButton("PLAYGAME", &error)) << error;
    Settle();
    hero = InputDriver::Hero();
    ASSERT_NE(hero, nullptr);
  }

  void Settle() { session->runtime().StepSeconds(2.0); }
  // A failed ASSERT leaves just this helper, not the test; the health check after each call is
  // what stops the test then.
  void Take(const move_planner::Move& move) {
    std::string error;
    ASSERT_TRUE(InputDriver(session->runtime()).DragHeroOnto(*move.slot, &error)) << error;
    Settle();
  }
  static int Floor(const Slot* slot) { return slot->tower->index; }

  // Owns the running game; hero merely points into its scene.
  std::unique_ptr<GameSession> session;
  Character* hero = nullptr;
};

TEST_F(MovePlannerLevelTest, TakesTheHelpingPickUpThenTheLowestBeatableFloorThenGoesHome) {
  auto move = move_planner::Plan(*hero);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->kind, MoveKind::Goods);
  ASSERT_TRUE(move->slot->characterUpgrade);
  EXPECT_EQ(move->slot->characterUpgrade->value, 5.0f);  // the x5, above the -5 pick-up
  Take(*move);
  // 10 x 5 = 50, which now beats both the 40 and the 45.
  ASSERT_EQ(hero->healt, 50);

  move = move_planner::Plan(*hero);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->kind, MoveKind::Fight);
  EXPECT_EQ(move_planner::FacingHealt(*move->slot), 40);  // the 300 below is out of reach
  // Floor 1 is lower but holds the 300, and the beatable 45 on floor 3 is higher, so floor 2 is
  // the one right answer.
  EXPECT_EQ(Floor(move->slot), 2);
  Take(*move);
  // The winner gains the loser's health: 50 + 40 = 90.
  ASSERT_EQ(hero->healt, 90);

  move = move_planner::Plan(*hero);
  ASSERT_TRUE(move);
  // 90 would beat the 45 on floor 3 as well, so this shows that going home comes before the next
  // fight.
  EXPECT_EQ(move->kind, MoveKind::Home);
  EXPECT_EQ(move->slot->tower->towerManager, hero->myTower);
  EXPECT_FALSE(move->slot->characterUpgrade);  // not onto the -5
}

TEST_F(MovePlannerLevelTest, WithNothingBeatableAndNothingHelpingTheWeakestFloorIsTaken) {
  Slot* harmful = nullptr;
  for (Slot* slot : move_planner::FreeSlots(hero->myTower.Get())) {
    if (slot->characterUpgrade && slot->characterUpgrade->value < 0) harmful = slot;
  }
  ASSERT_NE(harmful, nullptr);
  // HealtOn gives the health after the slot's pick-up: 10 - 5 = 5.
  EXPECT_EQ(move_planner::HealtOn(*harmful, 10), 5);
  // Without the x5 on its slot, no pick-up helps and 10 beats no floor.
  for (Slot* slot : move_planner::FreeSlots(hero->myTower.Get())) {
    if (slot != harmful) slot->characterUpgrade = nullptr;
  }
  const auto move = move_planner::Plan(*hero);
  ASSERT_TRUE(move);
  // With 10 against 300, 40 and 45 each fight is lost, yet the plan still names a move: the
  // weakest opponent, rather than the harmful slot at home.
  EXPECT_EQ(move->kind, MoveKind::Losing);
  EXPECT_EQ(move_planner::FacingHealt(*move->slot), 40);
}

}  // namespace

}  // namespace app::headless
