/*
 * Builds a whole level flow with BuildLevelFlow and checks the result from outside: the
 * controller's links to its data, interface and panels, what is shown at the start, and what holds
 * when the interface is destroyed or the build is a debug one. Each test owns the Runtime,
 * GameData and LevelData that the flow points to, so these have to outlive every use of it.
 * LevelFlow holds plain pointers into the scene. The debug flag and the event subscriptions belong
 * to the process rather than to a Runtime, so tests that touch them must leave them as they found
 * them.
 */
#include "content/LevelFlowBuilder.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/FlowPanels.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameManager_GameOverWin.h"
#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "support/TestSupport.h"
#include "ui/GG_UI_FPS.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"

namespace content {

namespace {

TEST(LevelFlowBuilderTest, BuildsAWiredControllerAndInterfaceWithHiddenEndPanels) {
  testsupport::ResetProcessState();
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Level");
  GameData data;
  LevelData levels;
  const content::LevelFlow flow = content::BuildLevelFlow(scene, data, levels);

  // An assertion, not an expectation, because the lines below dereference this pointer.
  ASSERT_NE(flow.gameManager, nullptr);
  EXPECT_EQ(flow.gameManager->sceneType, GameManager::SceneType::Game);
  EXPECT_EQ(flow.gameManager->gameData, &data);
  EXPECT_EQ(flow.gameManager->levelData, &levels);
  EXPECT_EQ(flow.gameManager->uIManager.Get(), flow.uiManager);
  EXPECT_EQ(flow.gameManager->Panels(), static_cast<FlowPanels*>(flow.uiManager));
  EXPECT_EQ(flow.uiManager->gameObject(), flow.canvas->gameObject());
  EXPECT_EQ(flow.uiManager->winPanel.Get(), flow.winPanel);
  EXPECT_EQ(flow.uiManager->losePanel.Get(), flow.losePanel);
  EXPECT_EQ(flow.uiManager->levelText.Get(), flow.levelText);

  // The field inside each panel component is the object that is shown or hidden. It differs from
  // the object carrying the component, which is why the one can be inactive while the other stays
  // enabled.
  EXPECT_FALSE(flow.winPanel->winPanel->activeSelf());
  EXPECT_FALSE(flow.losePanel->losePanel->activeSelf());
  EXPECT_TRUE(flow.winPanel->isActiveAndEnabled()) << "the panel components stay on active objects";
  EXPECT_TRUE(flow.losePanel->isActiveAndEnabled());
  // An exact count works only because the reset at the top dropped the listeners of earlier tests.
  EXPECT_EQ(EventManager::SetVariable.Count(), 2u) << "UIManager and the lose panel listen from the start";

  EXPECT_EQ(flow.playButton->onClickName, "PLAYGAME");
  EXPECT_EQ(flow.winButton->onClickName, "WinGame");
  EXPECT_EQ(flow.loseButton->onClickName, "LoseGame");
  EXPECT_EQ(flow.retryButton->onClickName, "RestartLevel");
  std::vector<std::string> visible;
  for (engine::Button* b : engine::UI::VisibleButtons()) visible.push_back(b->onClickName);
  EXPECT_EQ(visible, (std::vector<std::string>{"PLAYGAME"}));

  EXPECT_NE(flow.fps->fpsDisplay.Get(), nullptr);
  EXPECT_FALSE(flow.fps->gameObject()->activeSelf()) << "the readout is for debug builds";
  testsupport::ResetProcessState();
}

TEST(LevelFlowBuilderTest, TheFlowFindsNoPanelsOnceTheInterfaceRootIsGone) {
  testsupport::ResetProcessState();
  engine::Runtime runtime;
  GameData data;
  LevelData levels;
  const content::LevelFlow flow =
      content::BuildLevelFlow(runtime.Scenes().CreateEmptyScene("Level"), data, levels);
  // The object is gone when this call returns, so flow.uiManager must not be used from here on.
  engine::World::DestroyImmediate(flow.uiManager->gameObject());
  EXPECT_EQ(flow.gameManager->Panels(), nullptr);
  flow.gameManager->GameOver(true);
  EXPECT_NE(dynamic_cast<GameManager_GameOverWin*>(flow.gameManager->currentState.get()), nullptr)
      << "the flow goes on without panels";
  testsupport::ResetProcessState();
}

TEST(LevelFlowBuilderTest, ReadoutShowsInDebugBuilds) {
  engine::Runtime runtime;
  GameData data;
  LevelData levels;
  engine::Debug::SetDebugBuild(true);
  const content::LevelFlow flow =
      content::BuildLevelFlow(runtime.Scenes().CreateEmptyScene("Level"), data, levels);
  // The flag goes back before the check, so the readout must have been switched on while the flow
  // was being built.
  engine::Debug::SetDebugBuild(false);
  EXPECT_TRUE(flow.fps->gameObject()->activeSelf());
}

}  // namespace

}  // namespace content
