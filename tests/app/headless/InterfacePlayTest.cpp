/*
 * Plays short scripts in a headless session and checks what the map, the drag lesson and the
 * settings panel then report. Start builds the session, and PlayThen runs one script on it and
 * returns the interface part of the state dump. Successive PlayThen calls continue the same game,
 * so the steps within a test build on each other and cannot be reordered. The player's record
 * lives outside the session and outlasts it, which is why the fixture resets the process state
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/headless/ScriptRunner.h"
#include "app/headless/StateDump.h"
#include "content/GameAssets.h"
#include "core/GameData.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Toggle.h"
#include "support/TestSupport.h"
#include "ui/SettingsPanel.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;
using engine::Json;

class InterfacePlayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The session goes first, so that it is no longer there when the state it works on is reset.
    session.reset();
    testsupport::ResetProcessState();  // the record's haptics choice is not left to the next test
  }

  /// A started headless session on the test's data folder; `levelFile` empty plays the level lists.
  void Start(const std::string& levelFile = "") {
    Options options;
    options.headless = true;
    options.dataDir = (dataDir / "data").string();
    options.seed = 7;
    options.levelFile = levelFile;
    options.serviceSettings = QuietServices();
    session.reset();  // one session at a time: the record and the event bus are shared
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }

  /// Plays the script, then returns the interface part of the state dump.
  Json PlayThen(const std::string& json) {
    std::string error;
    const auto steps = script::Parse(json, "test script", &error);
    EXPECT_TRUE(steps) << error;
    // A script that does not parse yields a null value after the failure is recorded, and the test
    // goes on. A script that fails while running still returns the dump of the state it reached.
    if (!steps) return nullptr;
    ScriptRunner runner(session->runtime());
    EXPECT_TRUE(runner.Run(*steps, &error)) << error;
    return state_dump::DumpState()["interface"];
  }

  testsupport::TempFolder folder{"interface"};
  const fs::path& dataDir = folder.path();
  std::unique_ptr<GameSession> session;
};

// The lesson counts three moves, and the three drags below complete them one by one. The hand is
// checked between them: upright for the first move, turned by -90 for the second, hidden at the
// end.
TEST_F(InterfacePlayTest, TheFirstLevelTeachesTheDragMoveByMove) {
  Start(std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv");
  Json ui = PlayThen(R"([{"wait":1.2}])");
  EXPECT_EQ(ui["map"]["shown"], true);
  EXPECT_EQ(ui["map"]["current"], "map_meadow");
  EXPECT_EQ(ui["map"]["marks"], Json::array({"current", "empty", "empty", "empty", "chestEmpty", "empty",
                                             "empty", "empty", "empty", "bossEmpty"}));
  EXPECT_EQ(ui["lesson"]["started"], true) << "the camera's first arrival starts the lesson";
  EXPECT_EQ(ui["lesson"]["moves"], 3);
  EXPECT_EQ(ui["tutorial"]["hand"]["shown"], true);
  EXPECT_EQ(ui["tutorial"]["hand"]["rotation"], 0.0);

  ui = PlayThen(R"([{"press":"PLAYGAME"},{"drag":{"column":1,"floor":2}}])");
  EXPECT_EQ(ui["map"]["shown"], false) << "play closes the map";
  // The hand and the slot are read one frame after the drag, whereas the map is already checked
  // closed in the dump before it.
  ui = PlayThen(R"([{"frames":1}])");
  EXPECT_EQ(ui["tutorial"]["hand"]["shown"], false);
  EXPECT_EQ(ui["lesson"]["rightSlot"], true);

  ui = PlayThen(R"([{"wait":2}])");
  EXPECT_EQ(ui["lesson"]["move"], 1);
  EXPECT_EQ(ui["tutorial"]["hand"]["shown"], true);
  EXPECT_EQ(ui["tutorial"]["hand"]["rotation"], -90.0);

  // The two remaining drags take the move count from 1 to 3, the lesson's total, and with it come
  // the game over flag and the win panel.
  ui = PlayThen(R"([{"drag":{"column":1,"floor":3}},{"wait":2},{"drag":{"column":1,"floor":3}},{"wait":3}])");
  EXPECT_EQ(ui["lesson"]["move"], 3);
  EXPECT_EQ(ui["lesson"]["gameOver"], true);
  EXPECT_EQ(ui["tutorial"]["hand"]["shown"], false);
  EXPECT_EQ(state_dump::DumpState()["panels"]["win"], true);
}

TEST_F(InterfacePlayTest, TheHapticsSwitchIsSavedAtOnceAndSurvivesARestart) {
  Start();
  Json ui = PlayThen(R"([{"frames":5},{"press":"SettingsOpen"}])");
  EXPECT_EQ(ui["settings"]["shown"], true);
  EXPECT_EQ(ui["settings"]["openButton"], false);
  EXPECT_EQ(ui["settings"]["switch"], false) << "a new record has haptics off";
  EXPECT_EQ(ui["settings"]["haptics"], false);

  // This panel belongs to the first session's world, so the pointer must not be used after the
  // second Start.
  auto* settings = engine::World::FindObjectOfType<SettingsPanel>();
  ASSERT_NE(settings, nullptr);
  settings->vibrationToggle->SetIsOn(true);
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  // A second store opened on the same folder reads what was really written, not what the running
  // session holds in memory. No frame is played between the switch and this check, so a save put
  // off to a later frame would fail it.
  const engine::Preferences disk(dataDir / "data");
  EXPECT_NE(disk.GetString("data").find("\"vibration\":true"), std::string::npos)
      << "on disk before the next frame: " << disk.GetString("data");
  ui = PlayThen(R"([{"press":"SettingsClose"}])");
  EXPECT_EQ(ui["settings"]["shown"], false);
  EXPECT_EQ(ui["settings"]["openButton"], true);

  // The record in memory survives the restart, so if it were left at true the checks below would
  // pass even when nothing was loaded.
  content::GameAssets::gameData().vibration = false;  // only the store can bring the choice back
  Start();
  ui = PlayThen(R"([{"wait":0.6}])");  // a later launch is ready 0.3 to 0.5 s after start
  EXPECT_TRUE(content::GameAssets::gameData().vibration);
  EXPECT_EQ(ui["settings"]["switch"], true);
  EXPECT_EQ(ui["settings"]["haptics"], true);
}

}  // namespace

}  // namespace app::headless
