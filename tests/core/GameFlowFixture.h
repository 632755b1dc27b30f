#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/LevelFlowBuilder.h"
#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/SaveManager.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace flowtest {

/// An ad manager that records what the flow asks of it and keeps the callbacks for the test to fire.
class FakeAds : public AdService {
 public:
  bool available = false;
  std::vector<std::string> calls;
  std::function<void(const std::string&)> dismissed;
  std::function<void(const std::string&, int)> failed;

  bool IsInterstitialAvailable() override { return available; }
  AdService& ShowInterstitial() override {
    calls.push_back("ShowInterstitial");
    return *this;
  }
  AdService& OnInterstitialDismissed(std::function<void(const std::string&)> callback) override {
    dismissed = std::move(callback);
    return *this;
  }
  AdService& OnInterstitialFailedToDisplay(std::function<void(const std::string&, int)> callback) override {
    failed = std::move(callback);
    return *this;
  }
  void BeginGamePlayTimer() override { calls.push_back("BeginGamePlayTimer"); }
  void PauseGamePlayTimer() override { calls.push_back("PauseGamePlayTimer"); }
};

/// An SDK manager that records the reports as "start 3", "complete 3", "fail 3", "review 11".
class FakeSdk : public ProgressionReporter {
 public:
  std::vector<std::string> events;
  void OnLevelStartedEvent(int level) override { events.push_back(fmt::format("start {}", level)); }
  void OnLevelCompletedEvent(int level) override { events.push_back(fmt::format("complete {}", level)); }
  void OnLevelFailEvent(int level) override { events.push_back(fmt::format("fail {}", level)); }
  void ShowReviewNag(int levelNumber) override { events.push_back(fmt::format("review {}", levelNumber)); }
};

/// A runtime with the game's scenes registered over small level lists ("C0".."C<n-1>" for the control
/// variant, "A0".."A<n-1>" for Test4_A), an in-memory preference store and the fake SDK manager.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    FlowServices::sdkManager = [this]() -> ProgressionReporter* { return &sdk; };
  }
  void TearDown() override { testsupport::ResetProcessState(); }

  void Register(int controlCount = 5, int aCount = 100) {
    LevelData& levels = content::GameAssets::levelData();
    for (int i = 0; i < controlCount; ++i) levels.controlVarientLevels.push_back(fmt::format("C{}", i));
    for (int i = 0; i < aCount; ++i) levels.aVarientLevels.push_back(fmt::format("A{}", i));
    content::RegisterGameScenes(runtime.Scenes().Registry(), levels,
                                [this](engine::Scene& scene, const std::string&) {
                                  flow = content::BuildLevelFlow(scene, content::GameAssets::gameData(),
                                                                 content::GameAssets::levelData());
                                });
  }
  void UseAds() {
    FlowServices::adManager = [this]() -> AdService* { return &ads; };
  }
  /// With the ad manager in place: the first level, entered once the ads report ready, started and played.
  void PlayFirstLevelWithAds() {
    UseAds();
    StoreRecord(0, 0, ABVarient::Test4_A);
    runtime.Scenes().LoadSceneNow(0);
    FlowServices::AppLovinInitialized.Invoke();
    runtime.StepFrame();
    PlayStart();
  }
  /// Stores a record as an earlier launch would have left it.
  void StoreRecord(int level, int levelLoop, ABVarient variant, bool drawn = true) {
    GameData stored;
    stored.level = level;
    stored.levelLoop = levelLoop;
    stored.aBVarient = variant;
    stored.setABVarient = drawn;
    SaveManager::Save(stored);
  }
  /// Starts the application: the loading scene, then (at the end of the first frame) the level it names.
  void Launch() {
    runtime.Scenes().LoadSceneNow(0);
    runtime.StepFrame();
  }
  /// Runs the frames of a freshly loaded level's start sequence.
  void PlayStart() { runtime.StepFrames(3); }
  std::string ActiveName() const {
    const engine::Scene* scene = engine::World::ActiveScene();
    return scene != nullptr ? scene->name() : "";
  }
  GameData& Record() { return content::GameAssets::gameData(); }

  engine::Runtime runtime;
  FakeAds ads;
  FakeSdk sdk;
  content::LevelFlow flow;
};

}  // namespace flowtest
