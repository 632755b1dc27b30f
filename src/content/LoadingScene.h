#pragma once

namespace engine {
class Scene;
}
class GameData;
class GameManager;
class LevelData;

namespace content {

/// The name of the first scene of the game.
inline constexpr const char* kLoadingSceneName = "Loading";

/// Builds the loading scene: a game-flow controller of the loading kind holding `gameData` and `levelData`,
/// which must outlive the scene. Returns the controller.
GameManager* BuildLoadingScene(engine::Scene& scene, GameData& gameData, const LevelData& levelData);

}  // namespace content
