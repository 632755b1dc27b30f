// The trace of a run: what the recorder writes for a real level played from launch, what it hooks and
// unhooks, and that two runs with one seed trace the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/headless/InputDriver.h"
#include "app/headless/TraceRecorder.h"
#include "app/headless/TraceWriter.h"
#include "core/EventManager.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/Json.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "support/TestSupport.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Shared ground for the trace tests: PlayLevel runs a session with a recorder attached and returns
// the text of the trace, Records turns that text into JSON, and Events and FindDump pick out the
// records a test looks at. The fourth and fifth tests drive a bare runtime instead and use just
// the folder and, in one of them, ReadFile.
class TraceTest : public testsupport::CleanTest {
 protected:
  // Reads in binary mode so that line endings come through untouched, which the byte comparison of
  // two runs depends on. A file that cannot be opened gives an empty string.
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Takes one JSON value per line, in file order. A newline at the end of the text adds no extra
  // record, because getline yields no further line after it.
  static std::vector<Json> Records(const std::string& text) {
    std::vector<Json> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) records.push_back(*engine::ParseJson(line));
    return records;
  }
  // Keeps the order of the trace, so index 0 is the earliest event of that name. The kind is
  // tested first, so the "event" field is looked up only in event records.
  static std::vector<Json> Events(const std::vector<Json>& records, const std::string& name) {
    std::vector<Json> found;
    for (const Json& r : records)
      if (r["kind"] == "event" && r["event"] == name) found.push_back(r);
    return found;
  }
  // Returns the first dump with the label, or null when there is none. The pointer reaches into
  // `records`, which has to outlive it.
  static const Json* FindDump(const std::vector<Json>& records, const std::string& label) {
    for (const Json& r : records)
      if (r["kind"] == "dump" && r["label"] == label) return &r;
    return nullptr;
  }

  /// Plays the first level from launch with its own data folder `run`: the start, the play button, the hero
  /// dragged onto the floor of the first enemy, the fight; dumps "start" and "after". Returns the trace.
  std::string PlayLevel(const std::string& run) {
    // Apart from the folder, the options are the same for each call, seed included, so two calls
    // may differ only in where they write.
    Options options;
    options.headless = true;
    options.levelFile = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";
    // Each run name has its own data folder, so a run "b" does not begin with the files that run
    // "a" stored.
    options.dataDir = (dir / run / "data").string();
    options.seed = 1234;
    options.serviceSettings = QuietServices();
    const fs::path tracePath = dir / run / "trace.jsonl";
    {
      // Session, writer and recorder live in this inner block and are destroyed in reverse order:
      // recorder, writer, session. The trace is read back after that, when nothing holds the
      // writer any longer.
      GameSession session(options);
      std::string error;
      EXPECT_TRUE(session.Prepare(&error)) << error;
      TraceWriter writer;
      EXPECT_TRUE(writer.Open(tracePath.string(), &error)) << error;
      TraceRecorder recorder(writer);
      // The place between Prepare and Begin matters. The recorder hooks the prepared session's
      // runtime, and attaching after Begin would lose what happens during the start, such as the
      // loading scene the first test expects at the head of the trace.
      recorder.Attach(session.runtime());
      EXPECT_TRUE(session.Begin(&error)) << error;
      engine::Runtime& runtime = session.runtime();
      // Long enough for the loading scene to give way to the level and for the start sequence to
      // finish, since the "start" dump is expected to show level_001.
      runtime.StepSeconds(1.5);
      recorder.Dump("start");
      EXPECT_TRUE(InputDriver::PressButton("PLAYGAME", &error)) << error;
      runtime.StepFrames(2);
      // Asks for column 1, floor 2, counted from zero. Slot 1 of that floor holds the enemy, so
      // the free place found is slot 0, as the later LockKeyActive record shows.
      const Slot* slot = InputDriver::FreeHeroSlot(1, 2, &error);
      EXPECT_NE(slot, nullptr) << error;
      // A fatal ASSERT can't be used here because the function returns a string, so the null case
      // is recorded by EXPECT_NE and then stepped around by hand.
      if (slot != nullptr) {
        EXPECT_TRUE(InputDriver(runtime).DragHeroOnto(*slot, &error)) << error;
      }
      // The fight has to be over and the hero idle before the "after" dump, which is expected to
      // show his new health and slot.
      runtime.StepSeconds(3);
      recorder.Dump("after");
    }
    return ReadFile(tracePath);
  }

  testsupport::TempFolder folder{"trace"};
  // Must stay below `folder`: members are initialised in the order of their declaration, and this
  // one refers to the folder's path.
  const fs::path& dir = folder.path();
};

// Reads the trace of the whole run but looks mostly at its first part, up to the "start" dump
// taken before the play button is pressed.
TEST_F(TraceTest, LevelFromLaunchTracesItsStartSavesAndDumps) {
  const std::vector<Json> records = Records(PlayLevel("a"));
  ASSERT_FALSE(records.empty());
  for (const Json& r : records) {
    ASSERT_TRUE(r["frame"].is_number_integer()) << r;
    ASSERT_TRUE(r["time"].is_number()) << r;
  }

  // The loading scene first, then the level.
  std::vector<std::string> scenes;
  for (const Json& r : records)
    if (r["kind"] == "scene") scenes.push_back(r["name"]);
  // The extra parentheses are needed because the preprocessor splits macro arguments at commas
  // inside braces. The same goes for the JSON objects compared further down.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "level_001"}));

  // The record is written and saved before the level starts.
  const auto dataWrite = std::find_if(records.begin(), records.end(), [](const Json& r) {
    return r["kind"] == "pref" && r["action"] == "set" && r["key"] == "data" && r["type"] == "string";
  });
  // Fatal, because the next search begins at this position.
  ASSERT_NE(dataWrite, records.end());
  // Searching from the write onwards skips any earlier save, so the one found really follows the
  // "data" value.
  const auto save = std::find_if(dataWrite, records.end(), [](const Json& r) {
    return r["kind"] == "save" && r["keys"].get<int>() >= 1;
  });
  const auto levelLoad = std::find_if(records.begin(), records.end(), [](const Json& r) {
    return r["kind"] == "scene" && r["name"] == "level_001";
  });
  // Compares positions in the trace. If no save follows the write, `save` is the end of the list
  // and its position is larger than that of the level's scene record, so the check fails. That the
  // scene record exists is settled by the scene list above.
  EXPECT_LT(save - records.begin(), levelLoad - records.begin());

  // The start sequence: SetVariable, AwakeGame, StartGame, one frame apart, once each.
  const auto set = Events(records, "SetVariable");
  const auto awake = Events(records, "AwakeGame");
  const auto start = Events(records, "StartGame");
  ASSERT_EQ(set.size(), 1u);
  ASSERT_EQ(awake.size(), 1u);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(set[0]["gameManager"], "GameManager");
  EXPECT_EQ(awake[0]["frame"].get<long>(), set[0]["frame"].get<long>() + 1);
  EXPECT_EQ(start[0]["frame"].get<long>(), awake[0]["frame"].get<long>() + 1);

  const Json* dump = FindDump(records, "start");
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ((*dump)["scene"], "level_001");
  EXPECT_EQ((*dump)["record"]["coin"], 0);
  EXPECT_EQ((*dump)["camera"], 1);
  EXPECT_EQ((*dump)["panels"]["win"], false);
  // JSON arrays compare in order, so this fixes the sequence of the buttons as well as their
  // names.
  EXPECT_EQ((*dump)["buttons"], Json::array({"PLAYGAME", "SettingsOpen", "OPENSHOPAREA", "OpenDevTool"}));
  // Columns, floors and slots count from zero. Column 0 is the hero's tower with 2 floors, and
  // column 1 is the finish tower with 5, where the first enemy stands on floor 2, slot 1.
  const Json& columns = (*dump)["columns"];
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0]["floors"].size(), 2u);
  EXPECT_EQ(columns[1]["floors"].size(), 5u);
  EXPECT_TRUE(columns[1]["finishTower"]);
  EXPECT_EQ(columns[0]["floors"][1]["slots"][0]["figure"], "Hero");
  EXPECT_EQ(columns[1]["floors"][2]["slots"][1]["figure"], "Enemy Normal");
  const Json& hero = (*dump)["figures"][0];
  EXPECT_EQ(hero["figure"], "Hero");
  EXPECT_EQ(hero["healt"], 100);
  EXPECT_EQ(hero["slotType"], "Friendly");
  EXPECT_EQ(hero["label"], "100");
  EXPECT_EQ(hero["slot"], (Json{{"column", 0}, {"floor", 1}, {"slot", 0}}));
  EXPECT_EQ(hero["position"].size(), 3u);
}

// Follows one drag through the trace: taken from column 0, placed in column 1, the fight, and the
// state left behind. Each step is tied to the one before by frame, slot or order.
TEST_F(TraceTest, DraggedHeroFightsAndTheTraceFollowsIt) {
  const std::vector<Json> records = Records(PlayLevel("a"));
  const auto take = Events(records, "CharacterTake");
  const auto place = Events(records, "CharacterPlace");
  ASSERT_EQ(take.size(), 1u);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(take[0]["figure"], "Hero");
  EXPECT_EQ(take[0]["slot"], (Json{{"column", 0}, {"floor", 1}, {"slot", 0}}));
  // The drag lasts the press, the moves and the release.
  EXPECT_EQ(place[0]["frame"].get<long>() - take[0]["frame"].get<long>(), InputDriver::kMoveFrames + 1);

  // The slot announces the hero's arrival, then the fight is put together: the enemy, then the hero.
  const auto key = Events(records, "LockKeyActive");
  ASSERT_FALSE(key.empty());
  // Takes the last such event, since others may come earlier in the run. The whole object is
  // compared, so its frame and time must equal those of the placing and no further field may
  // appear.
  EXPECT_EQ(key.back(), (Json{{"frame", place[0]["frame"]},
                              {"time", place[0]["time"]},
                              {"kind", "event"},
                              {"event", "LockKeyActive"},
                              {"column", 1},
                              {"floor", 2},
                              {"slot", 0}}));
  // The order of the two records is part of the check: the enemy with 85 comes first, the hero
  // second.
  const auto fighters = Events(records, "FightManagerAddCharacter");
  ASSERT_EQ(fighters.size(), 2u);
  EXPECT_EQ(fighters[0]["figure"], "Enemy Normal");
  EXPECT_EQ(fighters[0]["healt"], 85);
  EXPECT_EQ(fighters[1]["figure"], "Hero");
  EXPECT_EQ(Events(records, "FightManagerControlArena").size(), 1u);
  EXPECT_EQ(Events(records, "FightManagerCompleted").size(), 1u);
  // The fight pushes on both sides, and the hero stands idle once it is over.
  std::vector<std::string> triggers;
  for (const Json& record : records) {
    if (record["kind"] != "trigger") continue;
    triggers.push_back(record["object"].get<std::string>() + " " + record["trigger"].get<std::string>());
  }
  // Covers the whole run, start included, so a trigger set on any other object or a repeated one
  // would make the lists differ.
  EXPECT_EQ(triggers, (std::vector<std::string>{"Hero Push", "Enemy Normal Push", "Hero Idle"}));

  const Json* after = FindDump(records, "after");
  ASSERT_NE(after, nullptr);
  const Json& hero = (*after)["figures"][0];
  // The hero started with 100 and gains the 85 of the beaten enemy: 100 + 85 = 185. The label must
  // show the same number as text.
  EXPECT_EQ(hero["healt"], 185);
  EXPECT_EQ(hero["label"], "185");
  EXPECT_EQ(hero["slot"], (Json{{"column", 1}, {"floor", 2}, {"slot", 0}}));
  EXPECT_EQ((*after)["columns"][1]["floors"][2]["slots"][0]["figure"], "Hero");
}

// Both runs take place in one process, so state that the first leaves behind and that changes the
// second shows up as a difference too.
TEST_F(TraceTest, TwoRunsWithOneSeedTraceTheSameBytes) {
  const std::string first = PlayLevel("a");
  const std::string second = PlayLevel("b");
  // Without a lower bound on the size, two missing or empty traces would count as equal.
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, second);
}

// The recorder on a bare runtime: the exact text of a few records, and nothing left behind by Detach.
TEST_F(TraceTest, RecordsPayloadsLogsServicesAndUnhooksEverything) {
  engine::Runtime runtime;
  runtime.Scenes().Registry().Add("Empty", [](engine::Scene&) {});
  int earlierHookCalls = 0;
  // Set before Attach, so the test can tell whether the recorder keeps calling a hook that was
  // already there.
  runtime.Scenes().onSceneLoaded = [&earlierHookCalls](engine::Scene&) { ++earlierHookCalls; };
  engine::InstallPrefs(nullptr);
  // The dump below expects an empty haptics list, whatever was played earlier in the same process.
  engine::Haptics::ClearPlayed();
  // Handlers may already be registered, so the checks compare with this count instead of with
  // zero.
  const std::size_t handlersBefore = EventManager::CharacterTake.Count();
  const fs::path path = dir / "unit.jsonl";
  {
    TraceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path.string(), &error)) << error;
    TraceRecorder recorder(writer);
    const testsupport::QuietLog quiet;  // the warning below is read back from the trace
    recorder.Attach(runtime);
    ASSERT_TRUE(recorder.IsAttached());
    EXPECT_EQ(EventManager::CharacterTake.Count(), handlersBefore + 1);

    // From here to StepFrame no frame passes, so the records of these calls carry frame 0 and time
    // 0.0, and they must appear in the order of the calls.
    runtime.Scenes().LoadSceneNow("Empty");
    EventManager::GameOver.Invoke(true);
    // Null arguments must still give a record with its usual fields, here "figure":null, and for
    // LockKeyActive a null column, floor and slot.
    EventManager::CharacterTake.Invoke(nullptr);
    // The float must come out as 0.1 and not with the digits it gains when widened to double
    // (0.10000000149...).
    EventManager::ChangeTowerMesh.Invoke("Stone", 0.1f, true);
    EventManager::LockKeyActive.Invoke(nullptr);
    engine::Debug::LogWarning("careful");
    engine::Prefs().SetFloat("volume", 0.5f);
    engine::Prefs().DeleteKey("volume");
    engine::Prefs().Save();
    TraceRecorder::Service("analytics", "Level-0001", Json{{"status", "Start"}});
    engine::GameObject* feedback = runtime.Scenes().ActiveScene()->CreateGameObject("Confetti");
    feedback->AddComponent<engine::Animator>()->SetTrigger("Dance");
    feedback->AddComponent<engine::ParticleSystem>()->Play();
    // One step brings the dump to frame 1 and time 0.016667, which is 1/60 of a second rounded to
    // six places.
    runtime.StepFrame();
    recorder.Dump("empty");

    // After this the same kinds of calls are made again. None of them may add a line, so the dump
    // "empty" stays the last record in the file.
    recorder.Detach();
    EXPECT_FALSE(recorder.IsAttached());
    feedback->GetComponent<engine::Animator>()->SetTrigger("Idle");
    feedback->GetComponent<engine::ParticleSystem>()->Play();
    EXPECT_EQ(EventManager::CharacterTake.Count(), handlersBefore);
    runtime.Scenes().LoadSceneNow("Empty");
    EventManager::GameOver.Invoke(false);
    engine::Debug::Log("not traced");
    engine::Prefs().SetInt("n", 1);
    engine::Prefs().Save();
    TraceRecorder::Service("ad", "ShowInterstitial");
    recorder.Dump("gone");
  }
  EXPECT_EQ(earlierHookCalls, 2);  // chained while attached, given back by Detach
  const std::string stamp = R"({"frame":0,"time":0.0,)";
  // Twelve one-line records and the dump. The dump's literals have no commas between them, so they
  // join into a single string. The texts are exact, which fixes the order of the fields and the
  // format of the numbers too.
  const std::vector<std::string> expected = {
      stamp + R"("kind":"scene","name":"Empty","buildIndex":0})",
      stamp + R"("kind":"event","event":"GameOver","win":true})",
      stamp + R"("kind":"event","event":"CharacterTake","figure":null})",
      stamp + R"("kind":"event","event":"ChangeTowerMesh","towerName":"Stone","duration":0.1,"locked":true})",
      stamp + R"("kind":"event","event":"LockKeyActive","column":null,"floor":null,"slot":null})",
      stamp + R"("kind":"log","level":"warning","text":"careful"})",
      stamp + R"("kind":"pref","action":"set","key":"volume","type":"float","value":"0.5"})",
      stamp + R"("kind":"pref","action":"delete","key":"volume"})",
      stamp + R"("kind":"save","keys":1})",
      stamp + R"("kind":"service","service":"analytics","call":"Level-0001","args":{"status":"Start"}})",
      stamp + R"("kind":"trigger","object":"Confetti","trigger":"Dance"})",
      stamp + R"("kind":"effect","effect":"Confetti","position":[0.0,0.0,0.0]})",
      R"({"frame":1,"time":0.016667,"kind":"dump","label":"empty","scene":"Empty",)"
      R"("record":{"coin":0,"level":0,"levelLoop":0},"camera":null,"panels":null,"buttons":[],)"
      R"("columns":[],"figures":[],"interface":null,"locks":[],"keys":[],"chests":[],"pickups":[],)"
      R"("triggers":[{"object":"Confetti","triggers":["Dance"]}],"haptics":[],)"
      R"("effects":[{"effect":"Confetti","playing":true,"position":[0.0,0.0,0.0]}],"fps":null,)"
      R"("services":{"consent":null,"ad":null,"banner":null},)"
      R"("meta":{"coins":null,"reward":null,"helper":null,"shop":null}})",
  };
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Compares the number of lines as well, so anything written after Detach fails here.
  EXPECT_EQ(lines, expected);
}

// A writer that was never opened makes Attach do nothing: no event handler is added and the scene
// hook stays empty.
TEST_F(TraceTest, WithoutATraceFileNothingIsHooked) {
  engine::Runtime runtime;
  const std::size_t handlersBefore = EventManager::StartGame.Count();
  TraceWriter closed;
  TraceRecorder recorder(closed);
  recorder.Attach(runtime);
  EXPECT_FALSE(recorder.IsAttached());
  EXPECT_EQ(EventManager::StartGame.Count(), handlersBefore);
  EXPECT_FALSE(runtime.Scenes().onSceneLoaded);
  TraceRecorder::Service("ad", "ShowRewarded");  // no recorder: harmless
}

}  // namespace

}  // namespace app::headless
