/*
 * Drives GameManager without a display through launch, level start, win or loss and the change to
 * the next scene. The usual order is to register the scenes, store a record, launch, play the
 * start frames, raise GameOver and then WinGame or LoseGame, and step one more frame so that the
 * requested scene loads. Results are read from the active scene's name, the record in memory, its
 * JSON in the preferences, and the calls kept by the ad and SDK fakes. In the record, level is the
 * index into the list of names, while levelLoop counts wins and gives the player's level number.
 */
#include "core/GameManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/GameFlowFixture.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

using Strings = std::vector<std::string>;

// Notes the frame of every raise of the level start and end events.
class Journal {
 public:
  // The lambdas are registered with this object as their owner, which is the key the destructor
  // needs to remove them.
  Journal() {
    EventManager::SetVariable.Add(this, [this](GameManager* gm) { Note("SetVariable", gm != nullptr); });
    EventManager::AwakeGame.Add(this, [this] { Note("AwakeGame", true); });
    EventManager::StartGame.Add(this, [this] { Note("StartGame", true); });
  }
  // The events are static and outlive the journal, so handlers left behind would write through a
  // dangling pointer.
  ~Journal() {
    EventManager::SetVariable.Remove(this);
    EventManager::AwakeGame.Remove(this);
    EventManager::StartGame.Remove(this);
  }
  std::vector<std::pair<std::string, long>> raises;

 private:
  // A raise without a controller gets a different name, so the comparison with plain SetVariable
  // fails.
  void Note(const std::string& name, bool withController) {
    raises.emplace_back(withController ? name : name + "(none)", engine::Time::frameCount());
  }
};

TEST_F(GameFlowTest, HeadlessRunLoadsTheRecordedLevelStartsItAndWinsOnToTheNext) {
  Register();
  StoreRecord(2, 2, ABVarient::Test4_A);
  Journal journal;
  Launch();
  ASSERT_EQ(ActiveName(), "A2");
  PlayStart();
  ASSERT_EQ(journal.raises.size(), 3u);
  EXPECT_EQ(journal.raises[0].first, "SetVariable");
  EXPECT_EQ(journal.raises[1].first, "AwakeGame");
  EXPECT_EQ(journal.raises[2].first, "StartGame");
  // The three start events come on three successive frames, so a handler can rely on the work of
  // the previous event being finished.
  EXPECT_EQ(journal.raises[1].second, journal.raises[0].second + 1);
  EXPECT_EQ(journal.raises[2].second, journal.raises[1].second + 1);
  EXPECT_EQ(flow.levelText->text, "Level 3");

  EventManager::GameOver.Invoke(true);
  EXPECT_TRUE(flow.winPanel->winPanel->activeSelf());
  // WinGame hides the panel, raises both counters and saves at once; only the scene change waits
  // for the next frame.
  EventManager::WinGame.Invoke();
  EXPECT_FALSE(flow.winPanel->winPanel->activeSelf());
  EXPECT_EQ(Record().level, 3);
  EXPECT_EQ(Record().levelLoop, 3);
  // The comparison is exact, so member names, their order and the numeric form of the variant are
  // all part of the saved format.
  EXPECT_EQ(engine::Prefs().GetString("data"),
            R"({"level":3,"levelLoop":3,"coin":0,"retryButton":false,"vibration":false,"setABVarient":true,)"
            R"("aBVarient":1})");
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A3");
  PlayStart();
  EXPECT_EQ(sdk.events, (Strings{"start 3", "complete 3", "start 4"}));
  EXPECT_EQ(flow.levelText->text, "Level 4");
}

TEST_F(GameFlowTest, LosingReloadsTheSameLevelAndKeepsTheCounters) {
  Register();
  StoreRecord(6, 6, ABVarient::Test4_A);
  Launch();
  PlayStart();
  // The id is kept instead of the pointer because the reload destroys this controller.
  const long firstController = GameManager::instance->GetInstanceID();
  EventManager::GameOver.Invoke(false);
  EXPECT_TRUE(flow.losePanel->losePanel->activeSelf());
  EventManager::LoseGame.Invoke();
  EXPECT_FALSE(flow.losePanel->losePanel->activeSelf());
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A6");
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance->GetInstanceID(), firstController) << "the scene was built anew";
  PlayStart();
  EXPECT_EQ(Record().level, 6);
  EXPECT_EQ(Record().levelLoop, 6);
  EXPECT_EQ(sdk.events, (Strings{"start 7", "fail 7", "start 7"}));
}

TEST_F(GameFlowTest, FirstLaunchDrawsTheVariantStoresItAndLoadsItsFirstLevel) {
  Register();
  std::set<ABVarient> seen;
  for (std::uint32_t seed = 0; seed < 24; ++seed) {
    // Clearing both the record in memory and the preferences makes every pass a first launch. The
    // forced value 1 would give Test4_Control each time if it were read, so seeing both variants
    // shows that it is not.
    content::GameAssets::gameData() = GameData{};
    engine::InstallPrefs(nullptr);
    engine::Prefs().SetInt("ABTesting_Value", 1);  // read in debug builds only
    engine::Random::InitState(seed);
    Launch();
    const GameData& d = Record();
    ASSERT_TRUE(d.setABVarient);
    seen.insert(d.aBVarient);
    EXPECT_EQ(ActiveName(), d.aBVarient == ABVarient::Test4_A ? "A0" : "C0");
    EXPECT_EQ(engine::Prefs().GetString("data"), engine::ToJson(SaveManager::ToJson(d)));
  }
  EXPECT_EQ(seen.size(), 2u) << "the draw picks both members";
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

// Here the forced value decides: 1 gives Test4_Control and 2 gives Test4_A. Several seeds per
// value show that the random draw has no say.
TEST_F(GameFlowTest, DebugBuildsMayForceTheFirstDraw) {
  Register();
  engine::Debug::SetDebugBuild(true);
  const std::pair<int, ABVarient> cases[] = {{1, ABVarient::Test4_Control}, {2, ABVarient::Test4_A}};
  for (const auto& [forced, expected] : cases) {
    for (std::uint32_t seed = 0; seed < 4; ++seed) {
      content::GameAssets::gameData() = GameData{};
      engine::InstallPrefs(nullptr);
      engine::Prefs().SetInt("ABTesting_Value", forced);
      engine::Random::InitState(seed);
      Launch();
      EXPECT_EQ(Record().aBVarient, expected) << forced << " seed " << seed;
    }
  }
}

TEST_F(GameFlowTest, LaterLaunchesPlayTestAAtTheStoredIndexWithoutDrawing) {
  Register();
  engine::Debug::SetDebugBuild(true);
  engine::Prefs().SetInt("ABTesting_Value", 1);
  // The stored variant and the forced value both point to Test4_Control, yet the launch switches
  // to Test4_A and saves that. The scene follows level 4, not levelLoop 9.
  StoreRecord(4, 9, ABVarient::Test4_Control);
  Launch();
  EXPECT_EQ(Record().aBVarient, ABVarient::Test4_A);
  EXPECT_EQ(ActiveName(), "A4");
  EXPECT_NE(engine::Prefs().GetString("data").find(R"("aBVarient":1)"), std::string::npos);
}

// A number in place of a boolean costs only that member, which falls back to false. setABVarient
// survives, so no draw takes place, and the launch writes the repaired record back with the absent
// retryButton filled in.
TEST_F(GameFlowTest, ARecordWithOneBadMemberKeepsTheRestAndIsNeverDrawnAgain) {
  Register();
  engine::Debug::SetDebugBuild(true);
  engine::Prefs().SetInt("ABTesting_Value", 1);  // a draw would give Test4_Control
  engine::Prefs().SetString(
      "data", R"({"level":2,"levelLoop":2,"coin":300,"vibration":1,"setABVarient":true,"aBVarient":1})");
  testsupport::QuietLog log;
  Launch();
  EXPECT_EQ(ActiveName(), "A2");
  EXPECT_EQ(Record().coin, 300);
  EXPECT_EQ(Record().aBVarient, ABVarient::Test4_A);
  EXPECT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(
      engine::Prefs().GetString("data"),
      R"({"level":2,"levelLoop":2,"coin":300,"retryButton":false,"vibration":false,"setABVarient":true,)"
      R"("aBVarient":1})");
}

// The list has 100 names, so a win at index 99 continues at 72 and the next at 73. levelLoop does
// not wrap and goes from 99 to 101.
TEST_F(GameFlowTest, AfterTheLastNamePlayGoesOnAtIndex72) {
  Register();
  StoreRecord(99, 99, ABVarient::Test4_A);
  Launch();
  EXPECT_EQ(ActiveName(), "A99");
  const Strings expected[] = {{"A72"}, {"A73"}};
  for (const Strings& next : expected) {
    PlayStart();
    EventManager::GameOver.Invoke(true);
    EventManager::WinGame.Invoke();
    runtime.StepFrame();
    EXPECT_EQ(ActiveName(), next[0]);
  }
  EXPECT_EQ(Record().levelLoop, 101);
}

// With three names there is no index 72 to continue at, so a win on the last level returns to
// index 0.
TEST_F(GameFlowTest, ShortListLoopsFromItsStartInsteadOfPastItsEnd) {
  Register(3, 3);
  StoreRecord(2, 5, ABVarient::Test4_A);
  Launch();
  PlayStart();
  EventManager::GameOver.Invoke(true);
  EventManager::WinGame.Invoke();
  runtime.StepFrame();
  EXPECT_EQ(Record().level, 0);
  EXPECT_EQ(ActiveName(), "A0");
}

// The only index is also the last, so each win wraps to 0 while levelLoop still counts up.
TEST_F(GameFlowTest, ASingleLevelListReplaysItsLevelFromTheFirstWin) {
  Register(1, 1);
  StoreRecord(0, 0, ABVarient::Test4_A);
  Launch();
  for (int win = 1; win <= 2; ++win) {
    PlayStart();
    EventManager::GameOver.Invoke(true);
    EventManager::WinGame.Invoke();
    runtime.StepFrame();
    EXPECT_EQ(Record().level, 0) << "win " << win;
    EXPECT_EQ(Record().levelLoop, win);
    EXPECT_EQ(ActiveName(), "A0");
  }
}

TEST_F(GameFlowTest, ReviewIsAskedAtLevels11And21Only) {
  Register();
  // The request comes at levelLoop 10, 20 and 30, reported as one higher, but not at 0, although
  // that is a multiple of ten too.
  const std::pair<int, bool> cases[] = {{0, false},  {9, false}, {10, true},
                                        {11, false}, {20, true}, {30, true}};
  for (const auto& [levelLoop, asked] : cases) {
    sdk.events.clear();
    // The record is replaced in the preferences only; the launch then reads it over the one left
    // in memory by the previous pass.
    StoreRecord(levelLoop, levelLoop, ABVarient::Test4_A);
    Launch();
    PlayStart();
    const std::string review = fmt::format("review {}", levelLoop + 1);
    const Strings expected = asked ? Strings{fmt::format("start {}", levelLoop + 1), review}
                                   : Strings{fmt::format("start {}", levelLoop + 1)};
    EXPECT_EQ(sdk.events, expected) << "levelLoop " << levelLoop;
  }
}

// The win raises levelLoop from 9 to 10, and the request follows the start report of the new
// level, not the win itself.
TEST_F(GameFlowTest, WinningLevel10AsksForAReviewAtTheStartOf11) {
  Register();
  StoreRecord(9, 9, ABVarient::Test4_A);
  Launch();
  PlayStart();
  EventManager::GameOver.Invoke(true);
  EventManager::WinGame.Invoke();
  runtime.StepFrame();
  PlayStart();
  EXPECT_EQ(sdk.events, (Strings{"start 10", "complete 10", "start 11", "review 11"}));
}

TEST_F(GameFlowTest, AdManagerDelaysTheLoadingStateUntilItsReadySignal) {
  Register();
  UseAds();
  StoreRecord(1, 1, ABVarient::Test4_A);
  // Without an ad manager this call would already end in the level. With one, the loading scene
  // stays until the signal arrives, and the change takes a further frame.
  Launch();
  EXPECT_EQ(ActiveName(), "Loading");
  EXPECT_FALSE(engine::Prefs().GetString("data").empty());
  FlowServices::AppLovinInitialized.Invoke();
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A1");
  PlayStart();
  FlowServices::AppLovinInitialized.Invoke();  // a level controller ignores the signal
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A1");
  EXPECT_EQ(Record().level, 1);
}

TEST_F(GameFlowTest, FirstTouchStartsTheGameplayTimerOnceAndGameOverPausesIt) {
  Register();
  PlayFirstLevelWithAds();
  // runUpdate stays true while the level waits for the first press. That press starts the timer
  // and clears the flag, so the second press cannot start it again.
  EXPECT_TRUE(GameManager::instance->runUpdate);
  EXPECT_TRUE(ads.calls.empty());
  for (int press = 0; press < 2; ++press) {
    runtime.Input().pointerDown = true;
    runtime.StepFrame();
  }
  EXPECT_FALSE(GameManager::instance->runUpdate);
  EventManager::GameOver.Invoke(true);
  EXPECT_EQ(ads.calls, (Strings{"BeginGamePlayTimer", "PauseGamePlayTimer"}));
}

TEST_F(GameFlowTest, InterstitialHoldsTheNextSceneUntilItClosesOrFails) {
  Register();
  PlayFirstLevelWithAds();
  // Set only after the first level is running, so the advertisement is ready just for the level
  // ends below.
  ads.available = true;

  EventManager::GameOver.Invoke(true);
  EventManager::WinGame.Invoke();
  runtime.StepFrames(5);
  EXPECT_EQ(ActiveName(), "A0") << "waits for the advertisement";
  EXPECT_EQ(Record().level, 1) << "the win is counted and saved before the advertisement";
  // Calling an empty std::function throws, so the test stops here if the flow never handed over
  // its callbacks.
  ASSERT_TRUE(ads.dismissed && ads.failed);
  ads.dismissed("unit");
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A1");

  PlayStart();
  // A lost level reloads under the same name, so only the controller's id can tell waiting from
  // restarting.
  const long controller = GameManager::instance->GetInstanceID();
  EventManager::GameOver.Invoke(false);
  EventManager::LoseGame.Invoke();
  runtime.StepFrames(5);
  EXPECT_EQ(GameManager::instance->GetInstanceID(), controller);
  ads.failed("unit", 3);
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A1");
  EXPECT_NE(GameManager::instance->GetInstanceID(), controller) << "the failure callback restarts the level";
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitial"), 2);
}

// The fake still holds the failure callback of the first level's controller after that scene is
// gone. Firing it must neither change the scene nor count a second win.
TEST_F(GameFlowTest, InterstitialCallbackAfterTheSceneIsGoneDoesNothing) {
  Register();
  PlayFirstLevelWithAds();
  ads.available = true;
  EventManager::GameOver.Invoke(true);
  EventManager::WinGame.Invoke();
  ads.dismissed("unit");
  runtime.StepFrame();
  ASSERT_EQ(ActiveName(), "A1");
  PlayStart();
  ads.failed("unit", 1);  // the old controller's callback fires late
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A1");
  EXPECT_EQ(Record().level, 1);
}

TEST_F(GameFlowTest, LoadLevelFromDebuggerJumpsInTheTestAListWhateverTheVariant) {
  Register();
  StoreRecord(1, 1, ABVarient::Test4_Control);
  Launch();
  // The launch has just switched the variant to Test4_A, so it is set back here to show that the
  // jump ignores it.
  content::GameAssets::gameData().aBVarient = ABVarient::Test4_Control;
  testsupport::QuietLog log;
  // The argument is the player's level number, counted from 1: 5 becomes index 4 for both
  // counters, and the record is saved before the scene changes.
  GameManager::instance->LoadLevelFromDebugger(5);
  EXPECT_TRUE(log.Contains("LoadLevelFromDebugger called"));
  EXPECT_EQ(Record().level, 4);
  EXPECT_EQ(Record().levelLoop, 4);
  EXPECT_NE(engine::Prefs().GetString("data").find(R"("level":4,"levelLoop":4)"), std::string::npos);
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A4");
}

TEST_F(GameFlowTest, LoadLevelFromDebuggerOutsideTheListChangesNothing) {
  Register(5, 10);
  StoreRecord(1, 1, ABVarient::Test4_A);
  Launch();
  // With ten names the valid numbers are 1 to 10, so 0 and 11 are the nearest misses. Subtracting
  // one from the smallest int would overflow, so the range has to be checked first.
  for (int bad : {0, -3, 11, -2147483647 - 1}) {
    testsupport::QuietLog log;
    GameManager::instance->LoadLevelFromDebugger(bad);
    EXPECT_EQ(log.Records().size(), 2u) << bad;
    runtime.StepFrame();
    EXPECT_EQ(ActiveName(), "A1");
    EXPECT_EQ(Record().level, 1);
  }
}

TEST_F(GameFlowTest, AddCoinsFromDebuggerAddsAThousandAndSaves) {
  Register();
  Launch();
  testsupport::QuietLog log;
  GameManager::instance->AddCoinsFromDebugger();
  EXPECT_TRUE(log.Contains("AddCoinsFromDebugger called"));
  EXPECT_EQ(Record().coin, 1000);
  EXPECT_NE(engine::Prefs().GetString("data").find(R"("coin":1000)"), std::string::npos);
  // Adding 1000 here would pass the largest int by 353, so the sum has to be held at the limit
  // instead of overflowing.
  Record().coin = 2147483000;
  GameManager::instance->AddCoinsFromDebugger();
  EXPECT_EQ(Record().coin, 2147483647) << "the balance holds at the top of its range";
}

TEST_F(GameFlowTest, RecordedIndexOutsideItsListStartsALevelAnyway) {
  Register(5, 100);
  struct Case {
    int stored, started;
  };
  // Past the end goes on where a win after the last name would; below the start begins at 0.
  const Case cases[] = {{100, 72}, {101, 72}, {5000, 72}, {2147483647, 72}, {-1, 0}, {-2147483647 - 1, 0}};
  // Each stored index past the end gives 72, however far past it is, and each negative one gives
  // 0. The corrected index is saved as well, so the next launch starts from a valid one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    content::GameAssets::gameData() = GameData{};
    engine::InstallPrefs(nullptr);
    StoreRecord(c.stored, 30, ABVarient::Test4_A);
    testsupport::QuietLog log;
    Launch();
    EXPECT_EQ(ActiveName(), fmt::format("A{}", c.started));
    EXPECT_EQ(Record().level, c.started);
    EXPECT_EQ(Record().levelLoop, 30) << "the player's level number stays";
    EXPECT_NE(engine::Prefs().GetString("data").find(fmt::format(R"("level":{},)", c.started)),
              std::string::npos);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_NE(log.Records()[0].text.find(fmt::format("level index {} is outside", c.stored)),
              std::string::npos);
  }
}

TEST_F(GameFlowTest, RecordedIndexPastAShortListStartsItsFirstAndAnEmptyListLoadsNothing) {
  Register(5, 10);
  struct Case {
    std::size_t names;
    int stored;
    std::string scene;
  };
  // Ten names or one are too few for index 72, so play starts at 0. With no names at all there is
  // nothing to load, and the loading scene stays active.
  const Case cases[] = {{10, 10, "A0"}, {1, 4, "A0"}, {0, 3, "Loading"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    content::GameAssets::levelData().aVarientLevels.resize(c.names);  // the scenes stay registered
    engine::InstallPrefs(nullptr);
    StoreRecord(c.stored, 0, ABVarient::Test4_A);
    testsupport::QuietLog log;
    Launch();
    EXPECT_EQ(ActiveName(), c.scene);
    EXPECT_EQ(log.Records().size(), 1u);
  }
}

TEST_F(GameFlowTest, InstanceIsTheLiveControllerAndPassesOnWithItsScene) {
  Register();
  runtime.Scenes().LoadSceneNow(0);
  GameManager* loading = GameManager::instance.Get();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->sceneType, GameManager::SceneType::Loading);
  // The second controller comes to life while the first still exists, so it must not take over the
  // instance. One frame later the loading scene is gone and the instance is the level's own
  // controller.
  auto* second = engine::World::NewGameObject("Second")->AddComponent<GameManager>();
  second->gameData = &Record();
  second->levelData = &content::GameAssets::levelData();
  EXPECT_EQ(GameManager::instance.Get(), loading) << "the first live controller keeps the place";
  runtime.StepFrame();
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->sceneType, GameManager::SceneType::Game);
}

TEST_F(GameFlowTest, MenuControllerOnlyAnnouncesItself) {
  runtime.Scenes().CreateEmptyScene("Menu");
  testsupport::QuietLog log;
  {
    // The inner block closes the build scope before the frames run, with sceneType already set to
    // Main.
    engine::Scene::BuildScope scope(*engine::World::ActiveScene());
    auto* gm = engine::World::NewGameObject("GameManager")->AddComponent<GameManager>();
    gm->sceneType = GameManager::SceneType::Main;
  }
  runtime.StepFrames(3);
  EXPECT_TRUE(log.Contains("OnStateEnter of GameManager_Main"));
  EXPECT_TRUE(sdk.events.empty());
}

TEST_F(GameFlowTest, LevelControllerWithoutRecordSaysSoAndStaysIdle) {
  runtime.Scenes().CreateEmptyScene("Bare");
  testsupport::QuietLog log;
  engine::World::NewGameObject("GameManager")->AddComponent<GameManager>();
  runtime.StepFrames(3);
  EventManager::GameOver.Invoke(true);
  EventManager::WinGame.Invoke();
  // The message appears twice in total over three frames and two raises, so it is not repeated on
  // each frame. The empty report list shows that neither the start nor the win was counted.
  EXPECT_EQ(log.Count("GameManager on 'GameManager' has no game record; it does nothing."), 2);
  EXPECT_TRUE(sdk.events.empty());
}

// Two launches of the application on one data folder: the second continues where the first stopped.
TEST(GameFlowLaunchTest, SecondLaunchContinuesFromTheRecordOnDisk) {
  namespace fs = std::filesystem;
  const testsupport::TempFolder temp("flow");
  const fs::path& folder = temp.path();
  testsupport::ResetProcessState();
  // Kept outside the loop because the runtime that owns the scene is destroyed at the end of each
  // pass.
  std::string secondScene;
  for (int launch = 0; launch < 2; ++launch) {
    // Clearing the assets and opening new preferences on the same folder leaves the disk as the
    // only link between the two launches.
    content::GameAssets::Reset();
    engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
    engine::Runtime runtime;
    LevelData& levels = content::GameAssets::levelData();
    // Both lists are filled because the first launch may draw either variant, and its win needs a
    // next level in both.
    for (int i = 0; i < 80; ++i) {
      levels.controlVarientLevels.push_back(fmt::format("C{}", i));
      levels.aVarientLevels.push_back(fmt::format("A{}", i));
    }
    content::RegisterGameScenes(
        runtime.Scenes().Registry(), levels, [](engine::Scene& scene, const std::string&) {
          content::BuildLevelFlow(scene, content::GameAssets::gameData(), content::GameAssets::levelData());
        });
    runtime.Scenes().LoadSceneNow(0);
    // One frame takes the loading scene to the level, and three more run the level's start
    // sequence.
    runtime.StepFrames(4);
    if (launch == 0) {
      EventManager::GameOver.Invoke(true);
      EventManager::WinGame.Invoke();
      runtime.StepFrame();
    } else {
      secondScene = runtime.Scenes().ActiveScene()->name();
    }
  }
  // The first launch wins level 0 and stores index 1. The second plays Test4_A whatever was drawn,
  // so the scene is A1 in either case.
  EXPECT_EQ(secondScene, "A1");
  EXPECT_EQ(content::GameAssets::gameData().levelLoop, 1);
  testsupport::ResetProcessState();
}

}  // namespace
}  // namespace flowtest
