// The dump's view of goals and feedback: locks and their keys through a whole opening, a chest through its
// carrier's fall, pick-ups with their labels, the triggers, haptics and effects that a win shows.
#include "app/headless/StateDump.h"

#include "combat/CharacterUpgrade.h"
#include "combat/Chest.h"
#include "combat/CombatFixture.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "engine/Json.h"

namespace combat_test {
namespace {

using engine::Json;

class PlayerViewDumpTest : public CombatFixture {
 protected:
  static Json Dump() { return app::headless::state_dump::DumpState(); }
  // Builds a slot's address in the form the dump uses, so that it can be compared as a whole.
  static Json Place(int column, int floor, int slot) {
    return Json{{"column", column}, {"floor", floor}, {"slot", slot}};
  }
};

// Follows one lock from closed to open: a win completes its only step, a floor with the key is
// added, the hero lands on that floor, the key flies, and its landing opens the lock.
TEST_F(PlayerViewDumpTest, ALockShowsItsStepsAndItsKeyWaitsFliesAndOpensIt) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain, kPlain});
  Character* hero = AddFigure(content::FigureKind::Player, 20, SlotAt(own, 1));
  Tower* lockedFloor = own->towerDatas[2].tower.Get();
  auto* lock =
      engine::World::Instantiate(content::LockTemplate(), lockedFloor->transform())->GetComponent<Lock>();
  // One step is enough to complete this lock, which sits on the top floor, index 2.
  lock->SetLock(lockedFloor->slots[0].Get(), 1);
  Begin();
  Json state = Dump();
  EXPECT_EQ(state["locks"],
            Json::parse(R"([{"slot":{"column":0,"floor":2,"slot":0},"open":false,"step":0,"steps":1}])"));
  EXPECT_EQ(state["keys"], Json::array());

  // Raises the win event directly, so no enemy column or fight is needed. The key is then waited
  // for, as it need not exist on the same frame.
  EventManager::LockFightWinAdd.Invoke();
  StepUntil([] { return !engine::World::FindObjectsOfType<LockKey>().empty(); });
  state = Dump();
  EXPECT_EQ(state["locks"][0]["step"], 1);
  // The new floor takes index 1 and pushes the lock's floor from 2 to 3.
  EXPECT_EQ(state["locks"][0]["slot"], Place(0, 3, 0)) << "the key floor went in below the lock";
  EXPECT_EQ(state["keys"], Json::parse(R"([{"slot":{"column":0,"floor":1,"slot":0},"state":"waiting"}])"));

  // The slot has to be looked up again here: index 1 now means the key's floor, no longer the one
  // where the hero was placed.
  DropOn(hero, SlotAt(own, 1));
  state = Dump();
  EXPECT_EQ(state["keys"][0]["state"], "flying");
  // A key in flight does not open the lock yet; that happens on landing.
  EXPECT_EQ(state["locks"][0]["open"], false);
  // The extra 0.05 s carries the clock safely past the moment of landing.
  runtime.StepSeconds(LockKey::kFlightTime + 0.05);
  state = Dump();
  EXPECT_EQ(state["locks"][0]["open"], true);
  EXPECT_EQ(state["keys"], Json::array()) << "a landed key is gone";
  // Triggers and haptics are compared as whole lists, so an extra, missing or reordered entry
  // fails the test.
  EXPECT_EQ(state["triggers"], Json::parse(R"([{"object":"Hero","triggers":["Victory"]}])"));
  EXPECT_EQ(state["haptics"], Json::parse(R"(["Selection","RigidImpact"])"));
}

TEST_F(PlayerViewDumpTest, ChestsPickUpsAndTheWinShowWhatAPlayerSees) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain, kPlain});
  TowerManager* enemies = AddColumn(8, {kPlain, kPlain, kPlain, kSingle});
  Character* hero = AddFigure(content::FigureKind::Player, 20, SlotAt(own, 1));
  Character* carrier = AddFigure(content::FigureKind::Normal, 5, SlotAt(enemies, 3, 1));
  // The chest hangs on the carrier's transform, but the dump's carrier name depends on the
  // character link set below.
  auto* chest = engine::World::Instantiate(content::ChestTemplate(50), carrier->position(), {1, 0, 0, 0},
                                           carrier->transform())
                    ->GetComponent<Chest>();
  chest->character = carrier;
  auto* pickUp = engine::World::Instantiate(content::UpgradePickupTemplate(),
                                            SlotAt(own, 2)->transform()->position(), {1, 0, 0, 0})
                     ->GetComponent<CharacterUpgrade>();
  pickUp->upgradeType = UpgradeType::Multiple;
  pickUp->value = 2.5f;
  Begin();
  Json state = Dump();
  EXPECT_EQ(state["chests"], Json::parse(R"([{"coin":50,"open":false,"carrier":"Enemy Normal"}])"));
  EXPECT_EQ(
      state["pickups"],
      Json::parse(R"([{"slot":{"column":0,"floor":2,"slot":0},"upgradeType":"Multiple","label":"x2.5"}])"));
  EXPECT_EQ(state["fps"], nullptr);

  DropOn(hero, SlotAt(enemies, 3));
  StepUntil([carrier] { return carrier->fall; });
  // The fall flag ends the wait; one more frame runs before the chest is expected to be open and
  // without a carrier.
  runtime.StepFrame();
  state = Dump();
  EXPECT_EQ(state["chests"], Json::parse(R"([{"coin":50,"open":true,"carrier":null}])"));
  // Ends the level as won by hand, although the fight has already left its own triggers and
  // haptics in the lists. Dance is therefore looked for at the end and Success anywhere.
  EventManager::GameOver.Invoke(true);
  state = Dump();
  EXPECT_EQ(state["triggers"][0]["object"], "Hero");
  EXPECT_EQ(state["triggers"][0]["triggers"].back(), "Dance");
  EXPECT_NE(std::find(state["haptics"].begin(), state["haptics"].end(), Json("Success")),
            state["haptics"].end());
  const Json& effects = state["effects"];
  // Found by name, so other effects and their order do not matter.
  const auto confetti =
      std::find_if(effects.begin(), effects.end(), [](const Json& e) { return e["effect"] == "Confetti"; });
  ASSERT_NE(confetti, effects.end()) << effects.dump();
  EXPECT_EQ((*confetti)["playing"], true);
  // The expected value goes through the dump's own Position, which gives both sides the same form.
  EXPECT_EQ((*confetti)["position"], app::headless::state_dump::Position(hero->position()));
}

}  // namespace
}  // namespace combat_test
