/*
 * Launches the game flow and checks the level label and the play button against stored records and
 * game events. Registration comes first, a stored record must be in place before the launch that
 * reads it, and the label and button are inspected after the start has played.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include "core/GameFlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "support/TestSupport.h"

namespace flowtest {
namespace {

TEST_F(GameFlowTest, LevelTextShowsLevelLoopPlusOne) {
  Register();
  // The stored value counts from 0, so 99 shows as 100. The largest int has no successor and must
  // show unchanged instead of wrapping to a negative level.
  const std::pair<int, std::string> cases[] = {
      {0, "Level 1"}, {99, "Level 100"}, {2147483647, "Level 2147483647"}};
  for (const auto& [levelLoop, text] : cases) {
    StoreRecord(0, levelLoop, ABVarient::Test4_A);
    Launch();
    PlayStart();
    EXPECT_EQ(flow.levelText->text, text);
  }
}

TEST_F(GameFlowTest, PlayButtonRaisesPlayGameOnceAndGoesAway) {
  Register();
  Launch();
  PlayStart();
  int plays = 0;
  EventManager::PlayGame.Add(&plays, [&plays] { ++plays; });
  EXPECT_EQ(engine::UI::FindVisibleButton("PLAYGAME"), flow.playButton);
  EXPECT_TRUE(flow.playButton->Press());
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(engine::UI::FindVisibleButton("PLAYGAME"), nullptr);
  EXPECT_FALSE(flow.playButton->Press());
  EXPECT_EQ(plays, 1);
  // The listener captures a local by reference while the event outlives the test, so it must be
  // removed before the counter goes out of scope.
  EventManager::PlayGame.Remove(&plays);
}

TEST_F(GameFlowTest, AnEndBeforePlayTakesThePlayButtonAwayFromUnderTheEndPanel) {
  Register();
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Launch();
    PlayStart();
    ASSERT_EQ(engine::UI::FindVisibleButton("PLAYGAME"), flow.playButton);
    EventManager::GameOver.Invoke(win);
    EXPECT_EQ(engine::UI::FindVisibleButton("PLAYGAME"), nullptr);
    // The hidden button must also refuse a press, or play could start after the game has ended.
    EXPECT_FALSE(flow.playButton->Press());
    EXPECT_NE(engine::UI::FindVisibleButton(win ? "WinGame" : "LoseGame"), nullptr);
  }
}

TEST_F(GameFlowTest, DisabledRootIgnoresSetVariable) {
  Register();
  Launch();
  PlayStart();
  flow.uiManager->SetEnabled(false);
  // The record changes while the root is disabled, so a label still at 1 proves the event was
  // ignored. After enabling, the same event shows 41 + 1 = 42.
  Record().levelLoop = 41;
  EventManager::SetVariable.Invoke(GameManager::instance.Get());
  EXPECT_EQ(flow.levelText->text, "Level 1");
  flow.uiManager->SetEnabled(true);
  EventManager::SetVariable.Invoke(GameManager::instance.Get());
  EXPECT_EQ(flow.levelText->text, "Level 42");
}

TEST_F(GameFlowTest, ExampleButtonWritesExample) {
  Register();
  Launch();
  testsupport::QuietLog log;
  flow.uiManager->Example_ExampleButton();
  EXPECT_EQ(log.Count("Example"), 1);
}

}  // namespace
}  // namespace flowtest
