// The end-of-level reward: base reward, the indicator's zones, both claims and the guard against paying
// twice.
#include "ui/GG_UI_CurrencyPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/FakeRewardedAds.h"

namespace ui_test {
namespace {

// Puts a currency panel in a scene of its own and drives it through events. The panel gets a
// pointer to the fixture's record, so a payment shows at once in record.coin, while StoredCoins
// tells whether it was also saved. The ads member registers itself as the ad service when it is
// constructed, before SetUp runs, and wins counts how often the level was ended.
class CurrencyPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  /// A fresh scene with the panel, an empty store and the network reachable.
  void Build() {
    // Has to come first, because one test calls Build repeatedly: listeners left from the previous
    // round would count each win again and keep the old panel reacting. The counter and the new
    // panel are added after it.
    EventManager::ClearAll();
    engine::InstallPrefs(nullptr);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    EventManager::WinGame.Add(this, [this] { ++wins; });
    scene = &runtime.Scenes().CreateEmptyScene("Currency");
    engine::Scene::BuildScope scope(*scene);
    engine::GameObject* root = scene->CreateGameObject("Currency");
    panel = root->AddComponent<GG_UI_CurrencyPanel>();
    auto* coins = Child(root, "CoinPanel")->AddComponent<GG_UI_CoinPanel>();
    coins->coinPanel = coins->gameObject();
    coins->coinText = Text(coins->gameObject());
    auto* end = Child(root, "LevelEnd")->AddComponent<GG_UI_CurrencyLevelEnd>();
    end->panel = end->gameObject();
    end->chestPanel = Child(end->gameObject(), "Chest");
    // Hidden from the start, so a test that finds it active knows that a chest reward switched it
    // on.
    end->chestPanel->SetActive(false);
    end->coinText = Text(end->gameObject());
    end->chestText = Text(end->chestPanel.Get());
    panel->coinPanel = coins;
    panel->levelEnd = end;
    panel->multiRevenuePanel = Child(root, "MultiRevenue");
    panel->multiRevenuePanel->SetActive(false);
    panel->indicator = Child(panel->multiRevenuePanel.Get(), "Indicator")->transform();
    panel->claimText = Text(Child(panel->multiRevenuePanel.Get(), "Claim"));
    panel->claimCoinText = Text(Child(panel->multiRevenuePanel.Get(), "ClaimCoin"));
    panel->regularClaimButton = Child(panel->multiRevenuePanel.Get(), "Regular");
    panel->getCoinText = Text(panel->regularClaimButton.Get());
  }
  void TearDown() override {
    EventManager::ClearAll();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
  }

  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return scene->CreateGameObject(name, parent->transform());
  }
  static engine::Text* Text(engine::GameObject* object) { return object->AddComponent<engine::Text>(); }

  /// The level starts with this record (as SetVariable hands it over), then is won.
  void WinLevel(int levelLoop, int coin, int chest = 0) {
    // The order matters: the record is filled before SetVariable passes it on, and the chest is
    // announced before GameOver, so both are known when the win is handled. A chest of 0 sends no
    // event at all, like a level without one.
    record.levelLoop = levelLoop;
    record.coin = coin;
    manager.gameData = &record;
    EventManager::SetVariable.Invoke(&manager);
    if (chest != 0) EventManager::SetChest.Invoke(chest);
    EventManager::GameOver.Invoke(true);
  }
  // Reads into a new GameData, so an unsaved change in the fixture's record cannot be mistaken for
  // a stored one.
  int StoredCoins() const {
    GameData stored;
    SaveManager::Load(stored);
    return stored.coin;
  }
  bool RegularClaimShown() const { return panel->regularClaimButton->activeSelf(); }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  GG_UI_CurrencyPanel* panel = nullptr;
  GameManager manager;
  GameData record;
  FakeRewardedAds ads;
  int wins = 0;
};

TEST_F(CurrencyPanelTest, BaseRewardIsTheChestPlusTheBonusOfTheLevelCount) {
  // The bonus is 50 and grows by 25 for each full 30 levels: 29 still gives 50, 30 gives 75 and 60
  // gives 100. The rows sit on both sides of each step.
  const struct {
    int levelLoop;
    int reward;
  } cases[] = {{0, 50}, {29, 50}, {30, 75}, {59, 75}, {60, 100}};
  // All rows use the same panel, so a later win must replace the earlier reward and not add to it.
  // The balance shown is only a preview: for level 30 it reads 85 while the record still holds 10.
  for (const auto& c : cases) {
    WinLevel(c.levelLoop, 10);
    EXPECT_EQ(panel->winCalculateCoin, c.reward) << c.levelLoop;
    EXPECT_EQ(panel->getCoinText->text, std::to_string(c.reward));
    EXPECT_EQ(panel->levelEnd->coinText->text, std::to_string(c.reward));
    EXPECT_EQ(panel->coinPanel->coinText->text, std::to_string(10 + c.reward)) << "balance after a claim";
    EXPECT_FALSE(panel->coinPanel->coinPanel->activeSelf());
    EXPECT_FALSE(panel->levelEnd->chestPanel->activeSelf()) << "no chest, no chest row";
    EXPECT_EQ(record.coin, 10) << "nothing is paid before a claim";
  }
}

// Level 40 has a bonus of 75, which with the chest's 120 makes 195. The 3x zone then multiplies
// the whole sum, giving 585, and not the bonus alone.
TEST_F(CurrencyPanelTest, ChestCoinsAreMultipliedWithTheBonus) {
  WinLevel(40, 1000, 120);
  EXPECT_EQ(panel->winCalculateCoin, 195);
  EXPECT_TRUE(panel->levelEnd->chestPanel->activeSelf());
  EXPECT_EQ(panel->levelEnd->chestText->text, "+120");
  // Tests set the angle directly to choose a zone. No frame may run between this and the claim, or
  // the swing would overwrite it.
  panel->rotZ = -10.0f;  // the 3x zone
  panel->APPLYCLAIM();
  ads.Reward();
  EXPECT_EQ(record.coin, 1000 + 585);
  EXPECT_FALSE(panel->multiRevenuePanel->activeSelf());
}

TEST_F(CurrencyPanelTest, ZonesIncludeTheirUpperBound) {
  // The sign of the angle does not matter and each limit belongs to the higher multiplier: up to
  // 2.5 gives 5, up to 7.85 gives 4, up to 13.3 gives 3, and up to 17 gives 2. Exactly 0 is the
  // exception and gives no multiplier.
  const struct {
    float angle;
    int multiplier;
  } cases[] = {{2.5f, 5},  {-2.5f, 5},  {2.5001f, 4}, {7.85f, 4},  {-7.86f, 3},
               {13.3f, 3}, {13.31f, 2}, {17.0f, 2},   {-17.0f, 2}, {0.0f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GG_UI_CurrencyPanel::ZoneMultiplier(c.angle), c.multiplier) << c.angle;
}

TEST_F(CurrencyPanelTest, IndicatorSwingsOnEveryPhysicsStepAndAnAngleOfZeroKeepsTheTexts) {
  WinLevel(0, 0);
  panel->claimText->text = "kept";
  panel->claimCoinText->text = "kept";
  panel->UpdateIndicator();  // the clock stands at 0: sin(0) = 0 lies in no zone
  EXPECT_EQ(panel->rotZ, 0.0f);
  EXPECT_EQ(panel->claimText->text, "kept");
  EXPECT_EQ(panel->claimCoinText->text, "kept");
  runtime.StepSeconds(0.3);
  // After about 0.3 s the sine is taken of about 0.75, so the angle is near 11.6 and lies in the
  // 3x zone. The panel's angle comes from the last physics step, which may lag behind this clock.
  const float expected = static_cast<float>(std::sin(2.5 * engine::Time::time())) * 17.0f;
  EXPECT_NEAR(panel->rotZ, expected, 0.6f) << "within one physics step of the frame's clock";
  EXPECT_NEAR(panel->indicator->localEulerAngles().z, panel->rotZ, 1e-3f);
  // Taken from the panel's own angle, not from the expected one, so the texts are checked against
  // the very angle that is displayed. In the 3x zone the coin text is 3 times 50, or 150.
  const int zone = GG_UI_CurrencyPanel::ZoneMultiplier(panel->rotZ);
  EXPECT_EQ(panel->claimText->text, "CLAIM " + std::to_string(zone) + "X");
  EXPECT_EQ(panel->claimCoinText->text, std::to_string(zone * 50));
}

TEST_F(CurrencyPanelTest, OfflineClaimStopsTheIndicatorOnlyAndTheRegularClaimPaysOnce) {
  WinLevel(0, 7);
  // Switched off only after the win, so the offer is already on show when the claim finds no
  // network.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  panel->rotZ = 5.0f;
  panel->APPLYCLAIM();
  EXPECT_FALSE(panel->loop);
  EXPECT_EQ(ads.shows, 0);
  EXPECT_TRUE(RegularClaimShown());
  runtime.StepSeconds(1.0);
  EXPECT_EQ(panel->rotZ, 5.0f) << "the stopped indicator stays";
  EXPECT_EQ(wins, 0);
  // Pressed twice to test the guard: 7 plus 50 is 57, and a second payment would make 107. No time
  // is stepped before the checks, so the regular claim pays, saves and ends the level at once.
  panel->GETBUTTON();
  panel->GETBUTTON();
  EXPECT_EQ(record.coin, 57);
  EXPECT_EQ(StoredCoins(), 57);
  EXPECT_EQ(wins, 1);
}

// Here the network is up but the ad service says no. The question must be asked once, nothing
// shown, and the regular claim must stay available so the player can still leave the level.
TEST_F(CurrencyPanelTest, NoAdvertisementReadyLeavesTheOfferAsItIs) {
  WinLevel(0, 7);
  ads.ready = false;
  panel->APPLYCLAIM();
  EXPECT_EQ(ads.questions, 1);
  EXPECT_EQ(ads.shows, 0);
  EXPECT_TRUE(RegularClaimShown());
  EXPECT_EQ(record.coin, 7);
}

TEST_F(CurrencyPanelTest, ARewardedViewPaysOnceWhateverTheOrderOfItsNotifications) {
  // A row ending in 200 was paid 4 times the base reward of 50, and a row ending in 50 was paid by
  // the regular claim. Any other sum, such as 250, would mean that both had paid.
  const struct {
    const char* order;  // R reward, D dismissed, F failed to display, G regular claim
    int coins;
    bool regularShownAtEnd;
  } cases[] = {
      {"RD", 200, false},  // rewarded, then closed
      {"DR", 200, true},   // closed first: the regular claim comes back, the late reward still pays once
      {"DRG", 200, true},  // ... and the regular claim then pays nothing more
      {"DG", 50, true},    // closed without reward: the regular claim pays the base reward
      {"DGR", 50, true},   // a reward after the regular claim pays nothing
      {"FG", 50, true},    // could not be shown: out through the regular claim
      {"RR", 200, false},  // a repeated reward notification
  };
  for (const auto& c : cases) {
    // Each row needs an unpaid panel and an empty store; without a new build the guard set by the
    // previous row would block the payment.
    Build();
    WinLevel(0, 0);
    panel->rotZ = -5.0f;  // 4x of 50
    panel->APPLYCLAIM();
    EXPECT_FALSE(RegularClaimShown()) << c.order;
    // The steps follow each other with no frame between them, so a second payment has to be
    // stopped immediately and not by a later update.
    for (const char* step = c.order; *step != '\0'; ++step) {
      if (*step == 'R') ads.Reward();
      if (*step == 'D') ads.Dismiss();
      if (*step == 'F') ads.FailToDisplay();
      if (*step == 'G') panel->GETBUTTON();
    }
    // Long enough for the wait after a reward to finish, so a second win that was still on its way
    // would be counted too.
    runtime.StepSeconds(1.5);
    EXPECT_EQ(record.coin, c.coins) << c.order;
    EXPECT_EQ(StoredCoins(), c.coins) << c.order;
    EXPECT_EQ(RegularClaimShown(), c.regularShownAtEnd) << c.order;
    EXPECT_EQ(wins, 1) << c.order;
    // Build leaves this counter alone, so it is cleared here for the next row.
    wins = 0;
  }
}

// Five times 50 is 250, and with the 100 already owned the balance is 350. Saving before the wait
// means that a game closed during the count keeps the reward.
TEST_F(CurrencyPanelTest, RewardIsSavedBeforeTheCountAndTheLevelEndsAfterTheWait) {
  WinLevel(0, 100);
  panel->rotZ = 1.0f;  // 5x
  panel->APPLYCLAIM();
  ads.Reward();
  EXPECT_EQ(StoredCoins(), 350) << "saved at once, before the routine's wait";
  // The level must end between 0.55 s and 0.65 s: the count has reached its final text at the
  // first check, and the win follows by the second.
  runtime.StepSeconds(0.55);
  EXPECT_EQ(panel->levelEnd->coinText->text, "+350") << "counted from the old balance to the new";
  EXPECT_EQ(wins, 0);
  runtime.StepSeconds(0.1);
  EXPECT_EQ(wins, 1);
}

// Sends the events itself because WinLevel always finishes with a win.
TEST_F(CurrencyPanelTest, ALostLevelPaysAndShowsNothing) {
  record.coin = 40;
  manager.gameData = &record;
  EventManager::SetVariable.Invoke(&manager);
  EventManager::GameOver.Invoke(false);
  EXPECT_FALSE(panel->coinPanel->coinPanel->activeSelf());
  EXPECT_FALSE(panel->multiRevenuePanel->activeSelf());
  EXPECT_EQ(panel->winCalculateCoin, 0);
  EXPECT_EQ(record.coin, 40);
}

TEST_F(CurrencyPanelTest, ClaimsHoldTheBalanceAtTheIntLimit) {
  // The bonus for level 60 is 100, so the sum would pass the limit by 50 and is held there.
  // Multiplying by 5 and adding the balance would overflow again, so both later steps need the
  // same hold; a wrapped value would turn the balance negative.
  WinLevel(60, INT_MAX - 10, INT_MAX - 50);
  EXPECT_EQ(panel->winCalculateCoin, INT_MAX) << "chest plus bonus held at the limit";
  panel->rotZ = 1.0f;
  panel->APPLYCLAIM();
  ads.Reward();
  EXPECT_EQ(record.coin, INT_MAX);
  EXPECT_EQ(StoredCoins(), INT_MAX);
}

}  // namespace
}  // namespace ui_test
