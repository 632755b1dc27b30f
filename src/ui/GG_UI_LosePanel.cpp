/*
 * Switches the lose panel's objects and turns its two buttons into a LoseGame event or a scene
 * reload. The component hears SetVariable only between OnEnable and OnDisable, and no event here
 * opens the panel, so a caller has to.
 */
#include "ui/GG_UI_LosePanel.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/World.h"

void GG_UI_LosePanel::SetVariable(GameManager* gm) {
  // Without a record the retry button keeps the state it already has.
  if (gm == nullptr || gm->gameData == nullptr || !retryButton) return;
  retryButton->SetActive(gm->gameData->retryButton);
}

void GG_UI_LosePanel::OpenClosePanel(bool active) {
  if (active) {
    OpenPanel();
  } else {
    ClosePanel();
  }
}

void GG_UI_LosePanel::OpenPanel() {
  if (losePanel) losePanel->SetActive(true);
}

void GG_UI_LosePanel::ClosePanel() {
  if (losePanel) losePanel->SetActive(false);
}

void GG_UI_LosePanel::LoseGame() {
  EventManager::LoseGame.Invoke();
}

void GG_UI_LosePanel::RestartLevel() {
  const engine::Scene* active = engine::World::ActiveScene();
  // With no active scene the press does nothing.
  if (active != nullptr) engine::Runtime::Current().Scenes().LoadScene(active->buildIndex());
}

void GG_UI_LosePanel::OnEnable() {
  EventManager::SetVariable.Add(this, &GG_UI_LosePanel::SetVariable);
}

void GG_UI_LosePanel::OnDisable() {
  EventManager::SetVariable.Remove(this, &GG_UI_LosePanel::SetVariable);
}
