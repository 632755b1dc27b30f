#include "content/LevelScene.h"

#include "content/GameAssets.h"
#include "content/LevelFile.h"
#include "content/LevelFlowBuilder.h"

void BuildLevelScene(engine::Scene& scene, const content::LevelFile& /*level*/) {
  BuildLevelFlow(scene, GameAssets::gameData(), GameAssets::levelData());
}
