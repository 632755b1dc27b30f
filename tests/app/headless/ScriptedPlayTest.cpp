/*
 * Plays the first level headlessly through scripts and checks what the game and its state dump
 * show afterwards. A script is parsed into steps, and a ScriptRunner carries them out on the
 * session's runtime, stopping with an error text at the first step that fails. The fixture starts
 * a fresh session for each test, but within a test the game carries on from one script to the
 * next. Health sums are the main evidence: a winner gains the health of the enemy it beats.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/headless/InputDriver.h"
#include "app/headless/ScriptRunner.h"
#include "app/headless/StateDump.h"
#include "combat/Character.h"
#include "content/GameAssets.h"
#include "core/GameData.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "level/TowerManager.h"
#include "support/TestSupport.h"
#include "ui/GG_UI_LosePanel.h"

namespace app::headless {

namespace {

// The first level: the hero (100) on column 0; column 1 holds Normal 85, Fat 160 and Muscle 290 from floor 2
// up.
const std::string kLevel = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";

class ScriptedPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options options;
    options.headless = true;
    options.levelFile = kLevel;
    // A fixed seed keeps the runs repeatable.
    options.seed = 7;
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }

  // Returns false both for a script that does not parse and for a step that fails; error tells
  // which. Each call makes a new runner on the same session, so a second script continues where
  // the first stopped.
  bool Play(const std::string& json, std::string* error) {
    const auto steps = script::Parse(json, "test script", error);
    if (!steps) return false;
    ScriptRunner runner(session->runtime());
    return runner.Run(*steps, error);
  }

  std::unique_ptr<GameSession> session;
};

// The sample script of the repository: beat the floor at index 2 of column 1, step home (which removes it),
// three times over; the third win is on a column of three floors, which the hero takes over, and no enemy is
// left. Then it dumps the state and presses on from the win panel.
const std::string kWinningScript = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/scripts/win_level_001.json";

TEST_F(ScriptedPlayTest, TheSampleScriptWinsTheLevelThroughATakeoverAndTheWinPanelMovesOn) {
  std::string error;
  const auto steps = script::Load(kWinningScript, &error);
  ASSERT_TRUE(steps) << error;
  ScriptRunner runner(session->runtime());
  int dumps = 0;
  // Runs in the middle of the script, while the win panel is still open; after the run the level
  // has already been left. A failed ASSERT in here leaves just the callback.
  runner.onDump = [&dumps](const std::string& label) {
    ++dumps;
    EXPECT_EQ(label, "won");
    EXPECT_EQ(state_dump::DumpState()["panels"]["win"], true);
    Character* hero = InputDriver::Hero();
    ASSERT_NE(hero, nullptr);
    // The order of fights matters: 100 beats 85, 185 beats 160, and 345 beats 290, which ends at
    // 635.
    EXPECT_EQ(hero->healt, 100 + 85 + 160 + 290);
    ASSERT_TRUE(hero->healtText);
    EXPECT_GT(hero->healtText->transform()->position().y, hero->position().y + 1.5f)
        << "after the glides back from three fights the label is still above the head";
    const std::vector<TowerManager*> columns = engine::World::FindObjectsOfType<TowerManager>();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(hero->myTower.Get(), columns[1]) << "the last column was taken over";
    EXPECT_EQ(columns[1]->towerDatas[0].groupID, 1) << "rebuilt in the hero's floor family";
    EXPECT_FALSE(hero->currentEnemyTower);
  };
  ASSERT_TRUE(runner.Run(*steps, &error)) << error;
  // Proves that the callback ran; without this, a script with no dump step would skip the checks
  // inside it unnoticed.
  EXPECT_EQ(dumps, 1);
  // Gives the move to the next level a few frames to finish before the saved data and the scene
  // are read.
  session->runtime().StepFrames(3);
  EXPECT_EQ(content::GameAssets::gameData().levelLoop, 1);
  EXPECT_EQ(content::GameAssets::gameData().coin, 50) << "the regular claim of a first level";
  // The level index is back at 0 although levelLoop has counted the win.
  EXPECT_EQ(content::GameAssets::gameData().level, 0) << "a single level file plays again";
  EXPECT_EQ(engine::World::ActiveScene()->name(), "level_001");
}

TEST_F(ScriptedPlayTest, TheStrongestFloorFirstLosesAndTheLosePanelReloads) {
  std::string error;
  // Floor 4 holds the Muscle with 290, too much for a hero of 100.
  ASSERT_TRUE(Play(R"([{"wait":1},{"press":"PLAYGAME"},{"drag":{"column":1,"floor":4}},{"wait":3}])", &error))
      << error;
  Character* hero = InputDriver::Hero();
  // The beaten hero may already have been removed after three seconds, so a missing hero counts as
  // fallen too.
  EXPECT_TRUE(hero == nullptr || hero->fall);
  ASSERT_TRUE(Play(R"([{"press":"LoseGame"},{"frames":3}])", &error)) << error;
  // A loss does not count as a finished level.
  EXPECT_EQ(content::GameAssets::gameData().levelLoop, 0);
  ASSERT_NE(InputDriver::Hero(), nullptr);
  EXPECT_EQ(InputDriver::Hero()->healt, 100) << "the level starts again";
}

// Does without the fixture, because the debug setting has to be chosen before a session is
// prepared; each pass of the loop builds its own.
TEST(ScriptedPlayDumpTest, TheFrameRateTextIsDumpedWhereADebugBuildShowsIt) {
  for (const bool debug : {false, true}) {
    Options options;
    options.headless = true;
    options.levelFile = kLevel;
    options.debugBuild = debug;
    options.serviceSettings = QuietServices();
    GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Prepare(&error)) << error;
    ASSERT_TRUE(session.Begin(&error)) << error;
    session.runtime().StepFrames(5);  // the ad service's ready signal, then the level's first frames
    EXPECT_EQ(state_dump::DumpState()["fps"], debug ? engine::Json("60 FPS") : engine::Json(nullptr));
  }
  // The debug flag is global and outlives the session. The last pass switched it on, so it is
  // cleared for the tests that follow in the same process.
  engine::Debug::SetDebugBuild(false);
}

// The name of the case comes from the base, so it is the first value in each initializer.
struct FailingScript : testsupport::NamedCase {
  const char* script;
  const char* error;
};

// Joins the running session of the fixture with a parameter, so each failing script starts on an
// untouched level.
class FailingStepTest : public ScriptedPlayTest, public ::testing::WithParamInterface<FailingScript> {};

TEST_P(FailingStepTest, StopsTheRunNamingTheStepAndWhatHappenedInstead) {
  std::string error;
  EXPECT_FALSE(Play(GetParam().script, &error));
  EXPECT_EQ(error, GetParam().error);
}

// Each case expects the full message: step number from 1, the step's description, then the reason.
// In DragWhileFighting ten frames are too few for the fight to end, so the hero cannot be picked
// up. In DragAfterTheLevelEnded the key W ends the level, which switches the hero's collider off.
// In the last case the drop itself works, but the hero comes to stand on slot 0 instead of slot 1.
INSTANTIATE_TEST_SUITE_P(
    ScriptedPlay, FailingStepTest,
    ::testing::Values(
        FailingScript{"NoSuchButton", R"([{"wait":1},{"press":"WinGame"}])",
                      "step 2 (press WinGame): no visible button is bound to WinGame within 10 game seconds"},
        FailingScript{"NoSuchColumn", R"([{"wait":1},{"drag":{"column":5,"floor":1}}])",
                      "step 2 (drag to column 5 floor 1): there is no column 5 (the level has 2)"},
        FailingScript{
            "DragBeforePlay", R"([{"wait":1},{"drag":{"column":1,"floor":2}}])",
            "step 2 (drag to column 1 floor 2): the hero was picked up but did not follow the pointer "
            "(PLAY has not been pressed)"},
        FailingScript{"DragWhileFighting",
                      R"([{"press":"PLAYGAME"},{"drag":{"column":1,"floor":2}},{"frames":10},
                          {"drag":{"column":0,"floor":1}}])",
                      "step 4 (drag to column 0 floor 1): the press did not pick the hero up (the hero is "
                      "fighting)"},
        FailingScript{"DragAfterTheLevelEnded", R"([{"press":"PLAYGAME"},{"key":"W"},{"frames":2},
                          {"drag":{"column":1,"floor":2}}])",
                      "step 4 (drag to column 1 floor 2): the press over the hero does not reach the hero's "
                      "collider (it is switched off: the level has ended)"},
        FailingScript{
            "DragOntoASlotOfTheOtherSide",
            R"([{"press":"PLAYGAME"},{"drag":{"column":1,"floor":1,"slot":1}}])",
            "step 2 (drag to column 1 floor 1 slot 1): the hero does not stand on the aimed slot; it "
            "stands on column 1 floor 1 slot 0"}),
    testsupport::CaseName{});

// The script has no wait in front: a press keeps looking for its button for up to 10 game seconds,
// and PLAY is not there yet when the script begins.
TEST_F(ScriptedPlayTest, APressWaitsForItsButtonSoAScriptMayBeginWithPlay) {
  std::string error;
  ASSERT_TRUE(Play(R"([{"press":"PLAYGAME"},{"drag":{"column":1,"floor":2}},{"wait":2}])", &error)) << error;
  ASSERT_NE(InputDriver::Hero(), nullptr);
  // 100 + 85 = 185.
  EXPECT_EQ(InputDriver::Hero()->healt, 185) << "the first floor's enemy was beaten";
  EXPECT_EQ(state_dump::DumpState()["interface"]["map"]["shown"], false)
      << "PLAY pressed before the level was announced still closes the map for the level";
}

TEST_F(ScriptedPlayTest, DragToReleasesThePointerWhereTheCameraShowsThePoint) {
  std::string error;
  ASSERT_TRUE(Play(R"([{"press":"PLAYGAME"}])", &error)) << error;
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  std::vector<glm::vec2> released;
  // The two points share x and y and differ in depth alone.
  for (const char* step : {R"([{"dragTo":[2,3,0]}])", R"([{"dragTo":[2,3,-6]}])"}) {
    ASSERT_TRUE(Play(step, &error)) << error;
    // The pointer stays where it was released, so its position can be read after the run.
    released.push_back(session->runtime().Input().pointerPosition);
  }
  for (const auto& [z, pointer] : {std::pair{0.0f, released[0]}, std::pair{-6.0f, released[1]}}) {
    const glm::vec3 shown = camera->WorldToScreenPoint({2.0f, 3.0f, z});
    EXPECT_NEAR(pointer.x, shown.x, 0.01f) << "z " << z;
    EXPECT_NEAR(pointer.y, shown.y, 0.01f) << "z " << z;
  }
  // If depth were ignored, both drags would end on the same pixel.
  EXPECT_GT(glm::distance(released[0], released[1]), 1.0f) << "z moves the point on the screen";
}

}  // namespace

}  // namespace app::headless
