// The bot on whole sessions: the shipped level files, the level lists with the record advancing, a level
// it cannot win, and a run in which no level ever begins.
#include "app/headless/Autoplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "content/GameAssets.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/LevelData.h"
#include "support/TestSupport.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels";

// Each test calls Start to build a session and Play to run a bot on it. The bot is kept as a
// member after Play returns, so a test can compare the written lines with the bot's own results().
class AutoplayerTest : public ::testing::Test {
 protected:
  void TearDown() override { session.reset(); }

  /// A started headless session on `dataFolder` of the test's folder; `levelFile` empty plays the level
  /// lists.
  void Start(const std::string& levelFile, bool begin = true, const std::string& dataFolder = "data") {
    Options options;
    options.headless = true;
    options.dataDir = (dataDir / dataFolder).string();
    options.seed = 7;
    options.levelFile = levelFile;
    // Assignment alone would construct the new session before destroying the old one, so the two
    // would overlap for a moment.
    session.reset();  // one session at a time: the record and the event bus are shared
    session = std::make_unique<GameSession>(options);
    std::string error;
    // A failed ASSERT leaves only Start. The calling test goes on, so it must not take a ready
    // session for granted after a recorded failure.
    ASSERT_TRUE(session->Prepare(&error)) << error;
    if (begin) {
      ASSERT_TRUE(session->Begin(&error)) << error;
    }
  }

  /// Runs a bot for `levels` levels; returns its exit status and fills `lines` with what it wrote.
  int Play(int levels, std::vector<std::string>& lines) {
    // Replaces the bot of an earlier Play, which ends the life of the results a test may still
    // refer to. Read bot->results() again after every Play.
    bot = std::make_unique<Autoplayer>(session->runtime());
    std::FILE* out = std::tmpfile();
    const int status = bot->Run(levels, out);
    // The bot wrote through this same stream, so it has to go back to the start before the report
    // can be read.
    std::rewind(out);
    lines.clear();
    // fgets takes at most 255 characters at a time, so a longer report line would arrive as two
    // entries and upset the line counts the tests check.
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, out) != nullptr;) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    std::fclose(out);
    return status;
  }

  // The file name without its extension is what the bot later reports as the scene, so `name` is
  // also the expected scene name.
  fs::path WriteLevel(const std::string& name, const std::string& table) {
    const fs::path path = dataDir / (name + ".csv");
    std::ofstream(path) << table;
    return path;
  }

  // The order of these members matters: dataDir refers into folder, and since members are
  // destroyed in reverse, the bot and the session are gone before the folder is.
  testsupport::TempFolder folder{"bot"};
  const fs::path& dataDir = folder.path();
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Autoplayer> bot;
};

// Over a hundred files: played in shards the suite runs side by side.
constexpr int kFileShards = 4;

// The parameter is the shard number, from 0 to kFileShards - 1.
class AutoplayerFileTest : public AutoplayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayerFileTest, WinsEveryShippedLevelFile) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kLevels)) {
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  }
  // Directory iteration has no defined order. Sorting gives a file the same index in every shard;
  // without it a file could be played twice or not at all.
  std::sort(files.begin(), files.end());
  // With at least four files, none of the four shards is left with nothing to play.
  ASSERT_GE(files.size(), 4u);
  // Starts at the shard number and steps by the number of shards: shard 1 of 4 plays files 1, 5, 9
  // and so on, and together the shards cover each file once.
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += kFileShards) {
    const fs::path& file = files[i];
    SCOPED_TRACE(file.filename().string());
    // A data folder named after the file keeps the record of one level from carrying into the
    // next.
    Start(file.string(), true, file.stem().string());
    std::vector<std::string> lines;
    EXPECT_EQ(Play(1, lines), 0);
    ASSERT_EQ(bot->results().size(), 1u);
    const Autoplayer::LevelResult& result = bot->results()[0];
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.scene, file.stem().string());
    EXPECT_GT(result.seconds, 1.0);
    EXPECT_LT(result.seconds, 40.0);  // no idle waits: fights, floors and the camera only
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Autoplayer::FormatLevel(result));
    EXPECT_EQ(lines[1], Autoplayer::FormatTotal(bot->results()));
  }
}

// Range leaves out its end, so this yields 0, 1, 2 and 3. It uses the same constant as the loop's
// step, and the two have to stay equal for the shards to cover all files.
INSTANTIATE_TEST_SUITE_P(Shards, AutoplayerFileTest, ::testing::Range(0, kFileShards));

TEST_F(AutoplayerTest, PlaysTheListsInOrderAndTheRecordAdvances) {
  Start("");
  std::vector<std::string> lines;
  ASSERT_EQ(Play(4, lines), 0);
  const auto& results = bot->results();
  ASSERT_EQ(results.size(), 4u);
  const GameData& record = content::GameAssets::gameData();
  const std::vector<std::string> list = *content::GameAssets::levelData().LevelsFor(record.aBVarient);
  // The fifth entry, index 4, is needed as well: the second run below is expected to play it.
  ASSERT_GT(list.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].levelNumber, i + 1);
    EXPECT_EQ(results[i].scene, list[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(results[i].won);
    EXPECT_EQ(lines[i], Autoplayer::FormatLevel(results[i]));
  }
  EXPECT_EQ(record.levelLoop, 4);
  EXPECT_EQ(record.level, 4);
  EXPECT_EQ(results.back().coins, record.coin);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], Autoplayer::FormatTotal(results));
  // rfind with position 0 can match only at the start of the line, so this checks a prefix and
  // leaves the varying time out.
  EXPECT_EQ(lines[4].rfind("total 4 levels 4 won 0 lost coins ", 0), 0u) << lines[4];

  // The saved record carries on in a new run on the same data folder.
  Start("");
  // Start("") used the same default folder "data" again, so four levels are already won and this
  // run opens with number 5, at index 4 of the list.
  ASSERT_EQ(Play(1, lines), 0);
  ASSERT_EQ(bot->results().size(), 1u);
  EXPECT_EQ(bot->results()[0].levelNumber, 5);
  EXPECT_EQ(bot->results()[0].scene,
            (*content::GameAssets::levelData().LevelsFor(content::GameAssets::gameData().aBVarient))[4]);
}

// The hero starts at 10 against enemies of 300 and 40, and the pick-up takes 5 away, so no order
// of moves wins. Both rounds therefore report level 1 again.
TEST_F(AutoplayerTest, AnUnwinnableLevelIsLostAndTheRunMovesOn) {
  // Nothing is beatable and the only pick-up lowers health: the bot takes the weakest floor.
  Start(WriteLevel("hopeless", "Tower 0,Tower 1\n,\nPlayer=10,Normal=300\nUpgrade=+=-5,Fat=40\n").string());
  std::vector<std::string> lines;
  // The status is 0 although both levels are lost: it tells that the run completed, not that the
  // bot won.
  ASSERT_EQ(Play(2, lines), 0);
  const auto& results = bot->results();
  ASSERT_EQ(results.size(), 2u);
  for (const Autoplayer::LevelResult& result : results) {
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.levelNumber, 1);  // a loss does not advance the record
    EXPECT_EQ(result.scene, "hopeless");
  }
  EXPECT_EQ(content::GameAssets::gameData().levelLoop, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("level 1 hopeless lost coins 0 time ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("total 2 levels 0 won 2 lost coins 0 time ", 0), 0u) << lines[2];
}

TEST_F(AutoplayerTest, PressesPlayInEachLevelOnlyAfterItHasStarted) {
  Start("");
  std::vector<std::string> raised;
  const int owner = 0;
  // The address of `owner` is the key under which both listeners are added and later removed; its
  // value plays no part.
  EventManager::SetVariable.Add(&owner, [&raised](GameManager*) { raised.push_back("SetVariable"); });
  EventManager::PlayGame.Add(&owner, [&raised] { raised.push_back("PlayGame"); });
  std::vector<std::string> lines;
  ASSERT_EQ(Play(2, lines), 0);
  // The listeners hold a reference to the local `raised`, while the event bus is shared beyond
  // this test, so they must be taken off before the test returns.
  EventManager::SetVariable.Remove(&owner);
  EventManager::PlayGame.Remove(&owner);
  // The strict alternation is the point: a press that came before its level had started would put
  // PlayGame ahead of SetVariable.
  EXPECT_EQ(raised, (std::vector<std::string>{"SetVariable", "PlayGame", "SetVariable", "PlayGame"}));
}

// A script first loses the level, then a bot joins the same runtime at three different moments of
// that defeat. Its one reported level has to be the following start, which it wins.
TEST_F(AutoplayerTest, ABotStartedAfterALevelEndedPlaysTheNextStartOfALevel) {
  const std::string lostFight = R"({"press":"PLAYGAME"},{"drag":{"column":1,"floor":4}})";
  const struct {
    const char* when;
    std::string steps;
  } cases[] = {
      {"as the beaten hero falls", lostFight + R"(,{"frames":100})"},
      {"once the lose panel shows", lostFight + R"(,{"frames":190})"},
      {"a frame after the lose key", R"({"press":"PLAYGAME"},{"key":"l"},{"frames":1})"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("the bot starts ") + c.when);
    // Each case gets its own folder, run1 to run3. With a shared one, the win of an earlier case
    // would change the level number and the 50 coins expected below.
    Start((kLevels / "level_001.csv").string(), true, "run" + std::to_string(++run));
    std::string error;
    // The cases hold bare steps joined by commas, so that lostFight can be extended; the brackets
    // added here make them one JSON array.
    const auto steps = script::Parse("[" + c.steps + "]", "losing script", &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_TRUE(ScriptRunner(session->runtime()).Run(*steps, &error)) << error;
    std::vector<std::string> lines;
    ASSERT_EQ(Play(1, lines), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("level 1 level_001 won coins 50 time ", 0), 0u)
        << lines[0] << ": the level the script lost is not the bot's";
  }
}

// The session is prepared but not begun, so the bot gives up with status 1. The total line is
// still written after the stuck line, with all its counts at zero.
TEST_F(AutoplayerTest, ARunInWhichNoLevelBeginsIsReportedStuck) {
  Start("", /*begin=*/false);
  std::vector<std::string> lines;
  EXPECT_EQ(Play(1, lines), 1);
  EXPECT_TRUE(bot->results().empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "stuck: no level with a hero began within 30 game seconds");
  EXPECT_EQ(lines[1], "total 0 levels 0 won 0 lost coins 0 time 0.00 s");
}

}  // namespace

}  // namespace app::headless
