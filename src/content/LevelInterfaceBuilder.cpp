#include "content/LevelInterfaceBuilder.h"

#include "content/LevelFlowBuilder.h"
#include "content/MapPanelBuilder.h"
#include "content/SettingsPanelBuilder.h"
#include "content/TutorialBuilder.h"
#include "engine/Scene.h"
#include "ui/GG_UI_MapPanel.h"
#include "ui/GG_UI_Tutorial.h"
#include "ui/UIManager.h"

namespace content {

void BuildLevelInterface(engine::Scene& scene, const LevelFlow& flow) {
  if (flow.uiManager == nullptr) return;
  engine::Scene::BuildScope scope(scene);
  engine::GameObject* canvas = flow.uiManager->gameObject();
  flow.uiManager->mapPanel = BuildMapPanel(scene, canvas);
  // The hand and the hints are drawn over the level map, and under the panels a player opens (settings
  // here, the shop and the reward panels after).
  flow.uiManager->tutorial = BuildTutorialOverlay(scene, canvas);
  BuildSettingsPanel(scene, canvas);
}

}  // namespace content
