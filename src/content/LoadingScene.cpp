#include "content/LoadingScene.h"

#include "core/GameManager.h"
#include "engine/Scene.h"

namespace content {

GameManager* BuildLoadingScene(engine::Scene& scene, GameData& gameData, const LevelData& levelData) {
  // The controller's fields must be set before its Awake, which may already leave the scene.
  engine::Scene::BuildScope scope(scene);
  auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->sceneType = GameManager::SceneType::Loading;
  gm->gameData = &gameData;
  gm->levelData = &levelData;
  return gm;
}

}  // namespace content
