// The helper offer: when the hero counts as stuck, the check's frames, and the reward.
#include "combat/HelperManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/CharacterUpgradeManager.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "ui/FakeRewardedAds.h"
#include "ui/HelperPanel.h"
#include "ui/UIManager.h"

namespace {

/// Floors of bare slots, figures and pick-ups whose components never start, so only the helper's rules act.
class HelperManagerTest : public ::testing::Test {
 protected:
  // The work sits in Build, so that tests with several rounds can call it again for a fresh scene.
  void SetUp() override { Build(); }
  void TearDown() override { EventManager::ClearAll(); }

  // May run several times in one test. Handlers are cleared first, or the helper of the previous
  // round would answer the next round's events too. The network state is global and is reset here
  // because one test turns it off. `gm` and `ads` are members that survive a rebuild: `gm` is
  // pointed at the new UI, while the settings and counters of `ads` carry over unless the test
  // resets them.
  void Build() {
    EventManager::ClearAll();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    scene = &runtime.Scenes().CreateEmptyScene("Helper");
    engine::Scene::BuildScope scope(*scene);
    engine::GameObject* heroObject = scene->CreateGameObject("Hero");
    hero = heroObject->AddComponent<Character>();
    // Disabled, so the hero never starts and his health changes only through the test and the
    // reward.
    hero->SetEnabled(false);
    hero->animator = heroObject->AddComponent<engine::Animator>();
    upgrades = heroObject->AddComponent<CharacterUpgradeManager>();
    upgrades->character = hero;
    upgrades->cloak = scene->CreateGameObject("Cloak", heroObject->transform());
    // Off at first, so the reward's effect on it can be seen.
    upgrades->cloak->SetActive(false);
    manager = scene->CreateGameObject("HelperManager")->AddComponent<HelperManager>();
    engine::GameObject* ui = scene->CreateGameObject("UI");
    panel = ui->AddComponent<HelperPanel>();
    panel->panel = scene->CreateGameObject("Panel", ui->transform());
    panel->panel->SetActive(false);
    root = ui->AddComponent<UIManager>();
    root->helperPanel = panel;
    gm.uIManager = root;
  }
  // For enemies, which the helper reaches through their slot and not by searching the scene, so
  // they can stay inactive.
  engine::GameObject* Inactive(const std::string& name) {
    engine::GameObject* object = scene->CreateGameObject(name);
    object->SetActive(false);
    return object;
  }
  Slot* AddSlot(Tower* floor, SlotType type) {
    auto* slot = scene->CreateGameObject("Slot", floor->transform())->AddComponent<Slot>();
    slot->slotType = type;
    // Current and starting type are set alike, so the slot gives the same answer whichever of them
    // is read.
    slot->startSlotType = type;
    floor->slots.emplace_back(slot);
    return slot;
  }
  /// A floor with the hero's landing slot and one enemy slot per health.
  void EnemyFloor(const std::vector<int>& healts) {
    auto* floor = scene->CreateGameObject("Floor")->AddComponent<Tower>();
    AddSlot(floor, SlotType::Friendly);
    for (int h : healts) {
      auto* enemy = Inactive("Enemy")->AddComponent<Character>();
      enemy->healt = h;
      AddSlot(floor, SlotType::Enemy)->character = enemy;
    }
  }
  /// A floor whose first slot holds a pick-up; `blocked` closes that slot.
  void UpgradeFloor(bool blocked) {
    auto* floor = scene->CreateGameObject("Upgrade Floor")->AddComponent<Tower>();
    Slot* slot = AddSlot(floor, blocked ? SlotType::Block : SlotType::Friendly);
    // Active, so the scene's searches find it; disabled, so it never starts and moves to another slot.
    auto* pickup = scene->CreateGameObject("Pick-up")->AddComponent<CharacterUpgrade>();
    pickup->SetEnabled(false);
    slot->characterUpgrade = pickup;
  }
  // Call it after the floors and pick-ups are built. The frame comes before SetVariable so that
  // components which subscribe when they start are already listening when the game manager is
  // handed out.
  void Start(int heroHealt) {
    hero->healt = heroHealt;
    runtime.StepFrame();
    EventManager::SetVariable.Invoke(&gm);
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  Character* hero = nullptr;
  CharacterUpgradeManager* upgrades = nullptr;
  HelperManager* manager = nullptr;
  HelperPanel* panel = nullptr;
  UIManager* root = nullptr;
  GameManager gm;
  ui_test::FakeRewardedAds ads;
};

// Each case starts from a new scene with a hero of 10 and compares the panel after one check with
// the expected offer.
TEST_F(HelperManagerTest, OffersHelpOnlyWhenTheHeroIsStuck) {
  // Each inner list is one floor, and its healths are added: {6, 4} makes 10, which a hero of 10
  // does not count as beatable here, while a floor of 9 means he is not stuck. Pick-ups count as
  // out of reach only when their slots are blocked and a lock is present without a key; one on a
  // free slot is enough to withhold the offer.
  const struct {
    const char* name;
    std::vector<std::vector<int>> floors;
    int freeUpgrades;
    int blockedUpgrades;
    bool lock;
    bool key;
    bool ready;
    bool opens;
  } cases[] = {
      {"equal health is not beatable", {{12}, {6, 4}}, 0, 0, false, false, true, true},
      {"a weaker floor", {{12}, {10}, {9}}, 0, 0, false, false, true, false},
      {"no enemy floor left", {}, 0, 0, false, false, true, true},
      {"no advertisement", {{12}}, 0, 0, false, false, false, false},
      {"blocked pick-ups behind a lock without key", {{12}}, 0, 2, true, false, true, true},
      {"blocked pick-ups and the key in the scene", {{12}}, 0, 2, true, true, true, false},
      {"a pick-up on a free slot", {{12}}, 1, 1, true, false, true, false},
      {"blocked pick-ups and no lock", {{12}}, 0, 1, false, false, true, false},
  };
  for (const auto& c : cases) {
    Build();
    ads.ready = c.ready;
    // `ads` outlives the rebuild, so without this the count would include the earlier cases.
    ads.questions = 0;
    for (const auto& floor : c.floors) EnemyFloor(floor);
    for (int i = 0; i < c.freeUpgrades; ++i) UpgradeFloor(false);
    for (int i = 0; i < c.blockedUpgrades; ++i) UpgradeFloor(true);
    if (c.lock) scene->CreateGameObject("Lock")->AddComponent<Lock>();
    if (c.key) scene->CreateGameObject("Key")->AddComponent<LockKey>();
    Start(10);
    EventManager::FightManagerCompleted.Invoke();
    // Three frames, because the check finishes only at the end of the third.
    runtime.StepFrames(3);
    EXPECT_EQ(panel->panel->activeSelf(), c.opens) << c.name;
    EXPECT_EQ(ads.questions, 1) << c.name << ": the question is asked at every check";
  }
}

TEST_F(HelperManagerTest, TheCheckEndsAtTheThirdFrameEndAndATakeoverSkipsIt) {
  EnemyFloor({20});
  Start(10);
  // A finished upgrade starts the same check as a finished fight.
  EventManager::UpgradeManagerComplate.Invoke();
  runtime.StepFrames(2);
  EXPECT_FALSE(panel->panel->activeSelf());
  runtime.StepFrame();
  EXPECT_TRUE(panel->panel->activeSelf());
  // One entry per enemy floor, holding the sum of its healths.
  EXPECT_EQ(manager->allEnemyValue, std::vector<int>{20});

  // Closed by hand, so that a second offer would be noticed.
  panel->OpenClosePanel(false);
  EventManager::FightManagerCompleted.Invoke();
  // Arrives while the check is still waiting for its frames and makes it end without an offer.
  EventManager::TowerManagerIsNextTower.Invoke(nullptr);
  runtime.StepFrames(5);
  EXPECT_FALSE(panel->panel->activeSelf()) << "no offer for the situation before the takeover";
  // The flag is used up by the skipped check; left set, it would suppress the next one as well.
  EXPECT_FALSE(manager->nextTower);
}

TEST_F(HelperManagerTest, AfterTheLevelEndsThePanelNeverOpens) {
  EnemyFloor({20});
  Start(10);
  // GameOver comes before the completion, the order a lost fight produces. A floor of 20 against a
  // hero of 10 would otherwise bring the offer.
  EventManager::GameOver.Invoke(true);
  EventManager::FightManagerCompleted.Invoke();
  runtime.StepFrames(3);
  EXPECT_FALSE(panel->panel->activeSelf());
}

// The health is counted up over time: from 20 towards 100 it lies strictly between the two after
// 0.5 s and is exactly 100 after 1.1 s, while the trigger, the cloak and the closed panel are due
// at once.
TEST_F(HelperManagerTest, TheRewardCountsTheHealthToFiveTimesAndPutsOnTheCloak) {
  EnemyFloor({200});
  Start(20);
  panel->OpenClosePanel(true);
  panel->X5BUTTON();
  EXPECT_EQ(ads.shows, 1);
  ads.Reward();
  EXPECT_FALSE(panel->panel->activeSelf());
  EXPECT_TRUE(hero->animator->IsTriggerSet("Victory"));
  EXPECT_TRUE(upgrades->cloak->activeSelf());
  runtime.StepSeconds(0.5);
  EXPECT_GT(hero->healt, 20);
  EXPECT_LT(hero->healt, 100);
  runtime.StepSeconds(0.6);
  EXPECT_EQ(hero->healt, 100);

  hero->healt = INT_MAX / 2;
  // Reaches the same fivefold count without ads.Reward() being called. Five times INT_MAX / 2 does
  // not fit an int, so the result stops at INT_MAX.
  panel->RandomButton();
  runtime.StepSeconds(1.1);
  EXPECT_EQ(hero->healt, INT_MAX) << "five times is held at the limit";
}

TEST_F(HelperManagerTest, TheButtonClosesThePanelWithoutAnAdvertisementOrANetwork) {
  for (const bool offline : {false, true}) {
    Build();
    // Each round fails one condition only: first no advertisement but a network, then an
    // advertisement but no network.
    ads.ready = offline;
    engine::Application::SetInternetReachability(offline ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaCarrier);
    Start(10);
    panel->OpenClosePanel(true);
    panel->X5BUTTON();
    EXPECT_FALSE(panel->panel->activeSelf());
    EXPECT_EQ(ads.shows, 0);
  }
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
  Build();
  Start(10);
  // `ads.ready` is still true from the offline round, so the button now gets as far as showing an
  // advertisement. Dismissed ('D') or failed to display ('F'), it must close the panel and leave
  // the health at 10.
  for (const char kind : {'D', 'F'}) {
    panel->OpenClosePanel(true);
    panel->X5BUTTON();
    if (kind == 'D') ads.Dismiss();
    if (kind == 'F') ads.FailToDisplay();
    EXPECT_FALSE(panel->panel->activeSelf()) << kind;
    EXPECT_EQ(hero->healt, 10) << kind;
  }
}

}  // namespace
