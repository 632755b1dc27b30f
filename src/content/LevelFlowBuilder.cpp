/*
 * Builds the objects that run a level scene's flow and connects them to each other. BuildLevelFlow
 * makes the game manager first, then the interface root, which in turn makes the win and lose
 * panels as its children. Each step records what it made in one shared LevelFlow, and later steps
 * read their pointers from there, so the order of the calls matters. Button presses go back to the
 * components through handles captured in the click handlers.
 */
#include "content/LevelFlowBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "content/UiElements.h"
#include "core/GameManager.h"
#include "core/GameSounds.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GG_UI_FPS.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/HideOnPlayGameOrGameOver.h"
#include "ui/UIManager.h"

namespace content {

namespace {

using ui_elements::AddText;
using ui_elements::Element;
using ui_elements::FullElement;

// A button bound to the method named `onClickName`, with a centred label.
engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                           const std::string& label, glm::vec2 anchor, glm::vec2 position,
                           std::function<void()> onClick) {
  // The method name and the callable are passed separately and nothing here ties them together, so
  // a caller must supply a handler that calls the method it names, as "WinGame" goes with
  // win->WinGame().
  return ui_elements::MakeButton(scene, parent, onClickName, "", label, anchor, position, {320, 110},
                                 std::move(onClick));
}

// A hidden full-screen panel with a dimmed backdrop and a title.
engine::GameObject* MakePanel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                              const std::string& title) {
  engine::GameObject* panel = FullElement(scene, name, parent);
  panel->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  AddText(Element(scene, "Title", panel, {0.5f, 0.7f}, {0, 0}, {800, 120}), title, 72);
  // Only this object is switched off. Buttons that the callers add afterwards are its children, so
  // they stay hidden with it and appear when it is activated.
  panel->SetActive(false);
  return panel;
}

void BuildWinPanel(engine::Scene& scene, engine::GameObject* canvas, LevelFlow& flow) {
  engine::GameObject* root = FullElement(scene, "GG_UI_WinPanel", canvas);
  // The component sits on the root and not on the panel it controls, so it stays active while the
  // panel is hidden.
  flow.winPanel = root->AddComponent<GG_UI_WinPanel>();
  engine::GameObject* panel = MakePanel(scene, "WinPanel", root, "LEVEL COMPLETE");
  flow.winPanel->winPanel = panel;
  // The handler can outlive this function's pointers, so it captures a handle and tests it at each
  // press; once the component is gone, a press does nothing.
  const engine::Ref<GG_UI_WinPanel> win = flow.winPanel;
  flow.winButton = MakeButton(scene, panel, "WinGame", "NEXT", {0.5f, 0.3f}, {0, 0}, [win] {
    if (win) win->WinGame();
  });
}

void BuildLosePanel(engine::Scene& scene, engine::GameObject* canvas, LevelFlow& flow) {
  engine::GameObject* root = FullElement(scene, "GG_UI_LosePanel", canvas);
  flow.losePanel = root->AddComponent<GG_UI_LosePanel>();
  engine::GameObject* panel = MakePanel(scene, "LosePanel", root, "LEVEL FAILED");
  flow.losePanel->losePanel = panel;
  const engine::Ref<GG_UI_LosePanel> lose = flow.losePanel;
  flow.loseButton = MakeButton(scene, panel, "LoseGame", "CONTINUE", {0.5f, 0.3f}, {0, 0}, [lose] {
    if (lose) lose->LoseGame();
  });
  // Same anchor as the main button but 140 lower; with both 110 high, that leaves a gap of 30
  // between them.
  flow.retryButton = MakeButton(scene, panel, "RestartLevel", "RETRY", {0.5f, 0.3f}, {0, -140}, [lose] {
    if (lose) lose->RestartLevel();
  });
  engine::GameObject* retry = flow.retryButton->gameObject();
  // Switched off on its own as well, so showing the lose panel does not by itself show the retry
  // button; the component gets the object below so that it can be activated separately.
  retry->SetActive(false);
  flow.losePanel->retryButton = retry;
}

void BuildInterfaceRoot(engine::Scene& scene, LevelFlow& flow) {
  engine::GameObject* root = scene.CreateGameObject("UIManager");
  flow.canvas = root->AddComponent<engine::Canvas>();
  flow.canvas->fitReferenceWidth = true;  // a phone held upright still shows the whole interface
  root->AddComponent<engine::RectTransform>();
  flow.uiManager = root->AddComponent<UIManager>();
  flow.levelText = AddText(Element(scene, "LevelText", root, {0.5f, 1.0f}, {0, -60}, {600, 90}), "", 56);
  flow.uiManager->levelText = flow.levelText;
  const engine::Ref<UIManager> ui = flow.uiManager;
  // Under the level number, above the towers, and gone once pressed.
  flow.playButton = MakeButton(scene, root, "PLAYGAME", "PLAY", {0.5f, 1.0f}, {0, -175}, [ui] {
    if (ui) ui->PLAYGAME();
  });
  flow.playButton->gameObject()->AddComponent<HideOnPlayGameOrGameOver>();
  // Later children are drawn over earlier ones, so the panels come after the level text and the
  // play button.
  BuildWinPanel(scene, root, flow);
  BuildLosePanel(scene, root, flow);
  // These links can be made only now, since both pointers in the flow are null until the two build
  // calls above have run.
  flow.uiManager->winPanel = flow.winPanel;
  flow.uiManager->losePanel = flow.losePanel;
  engine::GameObject* fps = Element(scene, "FPS", root, {0.0f, 1.0f}, {90, -30}, {180, 50});
  flow.fps = fps->AddComponent<GG_UI_FPS>();
  flow.fps->fpsDisplay = AddText(fps, "", 28);
  fps->SetActive(engine::Debug::IsDebugBuild());
}

}  // namespace

LevelFlow BuildLevelFlow(engine::Scene& scene, GameData& gameData, const LevelData& levelData) {
  // Held until the function returns, so all the wiring below happens inside one build scope.
  engine::Scene::BuildScope scope(scene);
  LevelFlow flow;
  flow.gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  flow.gameManager->gameObject()->AddComponent<GameSounds>();
  flow.gameManager->sceneType = GameManager::SceneType::Game;
  flow.gameManager->gameData = &gameData;
  flow.gameManager->levelData = &levelData;
  BuildInterfaceRoot(scene, flow);
  flow.gameManager->uIManager = flow.uiManager;
  // The manager gets a function instead of a pointer: the handle is resolved at each call, so no
  // raw UIManager address is kept that could go stale.
  flow.gameManager->panels = [ui = engine::Ref<UIManager>(flow.uiManager)]() -> FlowPanels* {
    return ui.Get();
  };
  return flow;
}

}  // namespace content
