/*
 * Plays levels to their end through the game flow fixture and checks what the end panels then
 * offer and do. A record is saved before Launch, because the launched game starts from it;
 * PlayStart then begins the level and the GameOver event brings up the win or lose side. The
 * buttons are pressed as a player would press them, and the outcome is read from the stored
 * record, the active scene's name and the list of reported events.
 */
#include <gtest/gtest.h>

#include "core/GameFlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"

namespace flowtest {
namespace {

TEST_F(GameFlowTest, WinPanelButtonAdvancesTheLevelWithoutPayingCoins) {
  Register();
  GameData stored;
  stored.level = 3;
  stored.levelLoop = 3;
  stored.coin = 30;
  stored.setABVarient = true;
  SaveManager::Save(stored);
  Launch();
  PlayStart();
  EXPECT_EQ(engine::UI::FindVisibleButton("WinGame"), nullptr) << "hidden until the level is won";
  EventManager::GameOver.Invoke(true);
  engine::Button* win = engine::UI::FindVisibleButton("WinGame");
  ASSERT_EQ(win, flow.winButton);
  EXPECT_TRUE(win->Press());
  EXPECT_EQ(Record().level, 4);
  EXPECT_EQ(Record().coin, 30);
  // The record already reads level 4 right after the press, but the new scene is only looked for
  // once a frame has run.
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A4");
}

TEST_F(GameFlowTest, RetryButtonShowsOnlyWhenTheRecordAsksForIt) {
  Register();
  for (const bool retry : {false, true}) {
    GameData stored;
    stored.setABVarient = true;
    stored.retryButton = retry;
    SaveManager::Save(stored);
    Launch();
    PlayStart();
    EventManager::GameOver.Invoke(false);
    EXPECT_EQ(engine::UI::FindVisibleButton("LoseGame"), flow.loseButton);
    // The lose button is expected in both passes; only the retry button depends on the stored
    // flag.
    EXPECT_EQ(engine::UI::FindVisibleButton("RestartLevel") != nullptr, retry);
    EXPECT_EQ(flow.losePanel->retryButton->activeSelf(), retry);
  }
}

TEST_F(GameFlowTest, LoseButtonReportsTheFailureAndReloads) {
  Register();
  StoreRecord(2, 2, ABVarient::Test4_A);
  Launch();
  PlayStart();
  EventManager::GameOver.Invoke(false);
  ASSERT_TRUE(flow.loseButton->Press());
  runtime.StepFrame();
  PlayStart();
  EXPECT_EQ(ActiveName(), "A2");
  // Reported numbers are one above the stored level: level 2 plays scene A2 and is reported as 3,
  // and the same level starts again after the failure.
  EXPECT_EQ(sdk.events, (std::vector<std::string>{"start 3", "fail 3", "start 3"}));
}

TEST_F(GameFlowTest, RestartLevelReloadsAtOnceWithoutReportOrSave) {
  Register();
  GameData stored;
  stored.level = 4;
  stored.levelLoop = 4;
  stored.coin = 77;
  stored.retryButton = true;
  stored.setABVarient = true;
  SaveManager::Save(stored);
  Launch();
  PlayStart();
  EventManager::GameOver.Invoke(false);
  const std::string before = engine::Prefs().GetString("data");
  int saves = 0;
  // Added after the level has ended, so the count covers the restart alone and not the saves made
  // on the way here.
  engine::Prefs().AddSaveObserver([&saves](int) { ++saves; });
  // The reloaded scene brings a new GameManager, so a changed instance ID shows that a reload took
  // place even though the level stays the same.
  const long controller = GameManager::instance->GetInstanceID();
  ASSERT_TRUE(flow.retryButton->Press());
  runtime.StepFrame();
  EXPECT_NE(GameManager::instance->GetInstanceID(), controller);
  PlayStart();
  EXPECT_EQ(ActiveName(), "A4");
  EXPECT_EQ(Record().levelLoop, 4);
  EXPECT_EQ(Record().coin, 77);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(engine::Prefs().GetString("data"), before);
  EXPECT_EQ(sdk.events, (std::vector<std::string>{"start 5", "start 5"})) << "no failure is reported";
  EXPECT_EQ(flow.levelText->text, "Level 5");
}

TEST_F(GameFlowTest, LosePanelOpenCloseFollowsItsArgument) {
  Register();
  Launch();
  flow.losePanel->OpenClosePanel(true);
  EXPECT_TRUE(flow.losePanel->losePanel->activeSelf());
  flow.losePanel->OpenClosePanel(false);
  EXPECT_FALSE(flow.losePanel->losePanel->activeSelf());
}

}  // namespace
}  // namespace flowtest
