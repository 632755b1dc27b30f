/*
 * Checks how the scenes of a level list are registered and what the loading scene contains once
 * created. The first test registers two overlapping lists, reads back names and build indices,
 * then loads one level to see the builder callback run. The second loads index 0 and inspects the
 * GameManager found in the world, which works on game data shared by the whole process, hence the
 * resets around it.
 */
#include "content/GameScenes.h"

#include <gtest/gtest.h>

#include "content/GameAssets.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace content {

namespace {

TEST(GameScenesTest, LoadingSceneFirstThenEachDistinctLevelInListOrder) {
  engine::Runtime runtime;
  LevelData levels;
  levels.controlVarientLevels = {"c1", "shared", "c2"};
  // Of these only a1 is new: shared and c1 keep indices 2 and 1 without a log record, and Loading
  // is dropped with one.
  levels.aVarientLevels = {"shared", "a1", "c1", "Loading"};
  std::vector<std::string> built;
  testsupport::QuietLog log;
  content::RegisterGameScenes(runtime.Scenes().Registry(), levels,
                              [&built](engine::Scene&, const std::string& name) { built.push_back(name); });
  std::vector<std::pair<std::string, int>> scenes;
  for (const engine::SceneInfo& info : runtime.Scenes().Registry().Scenes())
    scenes.emplace_back(info.name, info.buildIndex);
  EXPECT_EQ(scenes, (std::vector<std::pair<std::string, int>>{
                        {"Loading", 0}, {"c1", 1}, {"shared", 2}, {"c2", 3}, {"a1", 4}}));
  EXPECT_EQ(log.Records().size(), 1u) << "the level named like the loading scene is left out, once";
  runtime.Scenes().LoadSceneNow("shared");
  // Only the load calls the builder; registering five scenes built none.
  EXPECT_EQ(built, (std::vector<std::string>{"shared"}));
}

TEST(GameScenesTest, LoadingSceneHoldsALoadingControllerOverTheSharedData) {
  testsupport::ResetProcessState();
  engine::Runtime runtime;
  LevelData levels;  // no names: the controller loads the record and then has nothing to load
  content::RegisterGameScenes(runtime.Scenes().Registry(), levels, [](engine::Scene&, const std::string&) {});
  testsupport::QuietLog log;
  runtime.Scenes().LoadSceneNow(0);
  GameManager* gm = engine::World::FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->sceneType, GameManager::SceneType::Loading);
  EXPECT_EQ(gm->gameData, &content::GameAssets::gameData());
  EXPECT_EQ(gm->levelData, &levels);
  EXPECT_TRUE(content::GameAssets::gameData().setABVarient) << "the loading state ran at creation";
  EXPECT_EQ(log.Records().size(), 1u) << "index 0 of an empty list names no scene";
  testsupport::ResetProcessState();
}

}  // namespace

}  // namespace content
