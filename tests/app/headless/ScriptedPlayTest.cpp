#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/headless/InputDriver.h"
#include "app/headless/ScriptRunner.h"
#include "combat/Character.h"
#include "content/GameAssets.h"
#include "core/GameData.h"
#include "engine/Resources.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "level/TowerManager.h"
#include "ui/GG_UI_LosePanel.h"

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
    options.seed = 7;
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }

  bool Play(const std::string& json, std::string* error) {
    const auto steps = script::Parse(json, "test script", error);
    if (!steps) return false;
    ScriptRunner runner(session->runtime());
    return runner.Run(*steps, error);
  }

  std::unique_ptr<GameSession> session;
};

// Beat the floor at index 2 of column 1, step home (which removes it), three times over; the third win is on
// a column of three floors, which the hero takes over, and no enemy is left.
const char* kWinningScript = R"([{"wait":1},{"press":"PLAYGAME"},
  {"drag":{"column":1,"floor":2}},{"wait":2},{"drag":{"column":0,"floor":1}},{"wait":1.5},
  {"drag":{"column":1,"floor":2}},{"wait":2},{"drag":{"column":0,"floor":1}},{"wait":1.5},
  {"drag":{"column":1,"floor":2}},{"wait":3}])";

TEST_F(ScriptedPlayTest, AScriptWinsTheLevelThroughATakeoverAndTheWinPanelMovesOn) {
  std::string error;
  ASSERT_TRUE(Play(kWinningScript, &error)) << error;
  Character* hero = InputDriver::Hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->healt, 100 + 85 + 160 + 290);
  ASSERT_TRUE(hero->healtText);
  EXPECT_GT(hero->healtText->transform()->position().y, hero->position().y + 1.5f)
      << "after the glides back from three fights the label is still above the head";
  const std::vector<TowerManager*> columns = engine::World::FindObjectsOfType<TowerManager>();
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(hero->myTower.Get(), columns[1]) << "the last column was taken over";
  EXPECT_EQ(columns[1]->towerDatas[0].groupID, 1) << "rebuilt in the hero's floor family";
  EXPECT_FALSE(hero->currentEnemyTower);

  ASSERT_TRUE(Play(R"([{"press":"GETBUTTON"},{"frames":3}])", &error)) << error;
  EXPECT_EQ(GameAssets::gameData().levelLoop, 1);
  EXPECT_EQ(GameAssets::gameData().coin, 50) << "the regular claim of a first level";
  EXPECT_EQ(GameAssets::gameData().level, 0) << "a single level file plays again";
  EXPECT_EQ(engine::World::ActiveScene()->name(), "level_001");
}

TEST_F(ScriptedPlayTest, TheStrongestFloorFirstLosesAndTheLosePanelReloads) {
  std::string error;
  ASSERT_TRUE(Play(R"([{"wait":1},{"press":"PLAYGAME"},{"drag":{"column":1,"floor":4}},{"wait":3}])", &error))
      << error;
  Character* hero = InputDriver::Hero();
  EXPECT_TRUE(hero == nullptr || hero->fall);
  ASSERT_TRUE(Play(R"([{"press":"LoseGame"},{"frames":3}])", &error)) << error;
  EXPECT_EQ(GameAssets::gameData().levelLoop, 0);
  ASSERT_NE(InputDriver::Hero(), nullptr);
  EXPECT_EQ(InputDriver::Hero()->healt, 100) << "the level starts again";
}

TEST_F(ScriptedPlayTest, StepsThatCannotBeCarriedOutNameTheStep) {
  std::string error;
  EXPECT_FALSE(Play(R"([{"wait":1},{"press":"WinGame"}])", &error));
  EXPECT_EQ(error, "step 2 (press WinGame): no visible button is bound to WinGame");
  EXPECT_FALSE(Play(R"([{"drag":{"column":5,"floor":1}}])", &error));
  EXPECT_EQ(error, "step 1 (drag to column 5 floor 1): there is no column 5 (the level has 2)");
}

TEST(StackfallBinaryTest, WrongArgumentsAndBadScriptsGiveClearExitStatuses) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "stackfall_binary_test";
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "bad.json").string();
  std::FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(R"([{"wait":0.5},{"press":"NOSUCHBUTTON"}])", file);
  std::fclose(file);
  const std::string binary = STACKFALL_BINARY;
  const std::string quiet = " >/dev/null 2>&1";
  auto status = [](int raw) { return WEXITSTATUS(raw); };
  EXPECT_EQ(status(std::system((binary + " --no-such-flag" + quiet).c_str())), 2);
  EXPECT_EQ(status(std::system(
                (binary + " --headless --level-file " + kLevel + " --script " + script + quiet).c_str())),
            1);
  EXPECT_EQ(
      status(std::system((binary + " --headless --level-file " + kLevel + " --seconds 1" + quiet).c_str())),
      0);
  std::filesystem::remove_all(dir);
}

}  // namespace
