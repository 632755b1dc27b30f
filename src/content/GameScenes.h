#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine
class LevelData;

namespace content {

/// Builds the content of the level scene named `levelName` into `scene`.
using LevelSceneBuilder = std::function<void(engine::Scene& scene, const std::string& levelName)>;

/// Registers the game's scenes in an empty registry: build index 0 the loading scene "Loading" (holding the
/// shared game record and `levels`, which must outlive the registry, and what `buildServices` adds before the
/// game-flow controller: the service managers), then one scene per distinct name of
/// the control list and then of the Test4_A list, in list order, each built by `buildLevel`. A level named
/// like the loading scene is left out with one error line.
void RegisterGameScenes(engine::SceneRegistry& registry, const LevelData& levels,
                        LevelSceneBuilder buildLevel, std::function<void(engine::Scene&)> buildServices = {});

}  // namespace content
