// The creative scene as the game runs it: from the registry, its sequence started by its button through a
// script step, ending in the lose panel.
#include "content/CreativeScene.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "combat/Creative.h"
#include "core/EventManager.h"
#include "engine/World.h"
#include "ui/GG_UI_LosePanel.h"

namespace content {
namespace {

TEST(CreativeSceneTest, ButtonStartsTheSequenceOnceAndTheLevelEndsLost) {
  app::Options options;
  options.headless = true;
  options.sceneName = kCreativeSceneName;
  options.seed = 3;
  options.dataDir = testing::TempDir() + "/creative_scene_test";
  app::GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.Prepare(&error)) << error;
  ASSERT_TRUE(session.Begin(&error)) << error;
  std::vector<double> losses;
  // The address of losses is the key of this listener. Remove passes the same key at the end,
  // because the lambda refers to locals that end with the test. Wins are ignored, and a loss is
  // stored as its clock time.
  EventManager::GameOver.Add(&losses, [&losses, &session](bool win) {
    if (!win) losses.push_back(session.runtime().Clock().time);
  });
  const auto steps = app::headless::script::Parse(
      R"([{"press":"PLAYGAME"},{"wait":0.5},{"press":"CreativeStart"}])", "test", &error);
  ASSERT_TRUE(steps) << error;
  app::headless::ScriptRunner runner(session.runtime());
  ASSERT_TRUE(runner.Run(*steps, &error)) << error;
  // Read right after the script's last step, so this is the zero point for the times checked
  // below.
  const double pressed = session.runtime().Clock().time;
  const Creative* creative = engine::World::FindObjectOfType<Creative>();
  ASSERT_NE(creative, nullptr);
  EXPECT_TRUE(creative->creativeActive);
  const auto again = app::headless::script::Parse(R"([{"press":"CreativeStart"}])", "test", &error);
  EXPECT_FALSE(runner.Run(*again, &error)) << "the button hides once pressed";
  // Runs one second past the expected loss, which comes 2 * moveTime + 1.5 after the press, so a
  // second GameOver within that second would show in the count. The loop goes by the runtime
  // clock, not by a number of frames.
  while (session.runtime().Clock().time < pressed + 2 * creative->moveTime + 2.5)
    session.runtime().StepFrame();
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_NEAR(losses[0], pressed + 2 * creative->moveTime + 1.5, 0.05);
  const GG_UI_LosePanel* lose = engine::World::FindObjectOfType<GG_UI_LosePanel>();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->losePanel->activeSelf());
  EventManager::GameOver.Remove(&losses);
}

}  // namespace
}  // namespace content
