/*
 * Assembles a level's scene from a chain of builders. The flow comes first because the interface,
 * the panels and the dev panel take it, and the towers come before combat and tutorial, which need
 * them. The builders that read the level share one try block, so a LevelFileError there is logged
 * and the flow and panels remain.
 */
#include "content/LevelScene.h"

#include "combat/CameraManager.h"
#include "content/CombatBuilder.h"
#include "content/DevPanelBuilder.h"
#include "content/GameAssets.h"
#include "content/LevelFile.h"
#include "content/LevelFlowBuilder.h"
#include "content/LevelInterfaceBuilder.h"
#include "content/RewardPanelsBuilder.h"
#include "content/ShopCatalogue.h"
#include "content/ShopPanelBuilder.h"
#include "content/TowerBuilder.h"
#include "content/TutorialBuilder.h"
#include "core/GameManager.h"
#include "engine/Debug.h"
#include "level/LevelManager.h"

namespace content {

void BuildLevelScene(engine::Scene& scene, const content::LevelFile& level) {
  const LevelFlow flow = BuildLevelFlow(scene, GameAssets::gameData(), GameAssets::levelData());
  content::BuildLevelInterface(scene, flow);
  BuildRewardPanels(scene, flow);
  BuildShopPanel(scene, flow, content::ShopCatalogue());
  // Stays null when a level builder throws or combat has no camera manager; the dev panel is built
  // either way.
  engine::Transform* devToolTarget = nullptr;
  try {
    const content::BuiltTowers towers = content::BuildColumns(scene, level);
    const content::CombatScene combat = content::BuildCombat(scene, level, towers);
    content::BuildTutorialSystem(scene, level, towers);
    flow.gameManager->levelManager = towers.levelManager;
    flow.gameManager->cameraManager = combat.cameraManager;
    if (combat.cameraManager) devToolTarget = combat.cameraManager->transform();
  } catch (const content::LevelFileError& error) {
    // Files are checked at start-up; a level that still does not fit leaves a scene with only its flow.
    engine::Debug::LogError(error.what());
  }
  BuildDevPanel(scene, flow, devToolTarget);
}

}  // namespace content
