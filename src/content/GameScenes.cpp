/*
 * Fills a scene registry with the loading scene and the level scenes. Registration only stores
 * builders, and each reads its captured state when it is called.
 */
#include "content/GameScenes.h"

#include <fmt/format.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "content/GameAssets.h"
#include "content/LoadingScene.h"
#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"

namespace content {

void RegisterGameScenes(engine::SceneRegistry& registry, const LevelData& levels,
                        LevelSceneBuilder buildLevel, std::function<void(engine::Scene&)> buildServices) {
  const LevelData* lists = &levels;
  registry.Add(kLoadingSceneName, [lists, buildServices](engine::Scene& scene) {
    // The managers come first: the controller waits for the ad manager when it finds one.
    if (buildServices) buildServices(scene);
    BuildLoadingScene(scene, GameAssets::gameData(), *lists);
  });
  std::set<std::string> added;
  // The level scenes share one copy of the builder through this pointer. With an empty builder
  // they are still registered, but add nothing.
  auto build = std::make_shared<LevelSceneBuilder>(std::move(buildLevel));
  for (const std::vector<std::string>* list : {&levels.controlVarientLevels, &levels.aVarientLevels}) {
    for (const std::string& name : *list) {
      // A name in both lists keeps its first place: {A, B} and {B, C} give A, B, C. Recording the
      // name before the check below also means that a clash with the loading scene is logged once.
      if (!added.insert(name).second) continue;
      if (name == kLoadingSceneName) {
        engine::Debug::LogError(
            fmt::format("A level cannot be named '{}', like the loading scene; left out.", name));
        continue;
      }
      registry.Add(name, [build, name](engine::Scene& scene) {
        if (*build) (*build)(scene, name);
      });
    }
  }
}

}  // namespace content
