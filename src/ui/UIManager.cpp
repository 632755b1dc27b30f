/*
 * Joins the level's interface to the game flow: SetVariable fills in the level number, the play
 * button becomes the PlayGame event, and the end panels open or close on request. A panel that is
 * not set is skipped.
 */
#include "ui/UIManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"

void UIManager::Example::ExampleButton() {
  engine::Debug::Log("Example");
}

void UIManager::SetVariable(GameManager* gm) {
  if (gm == nullptr || gm->gameData == nullptr || !levelText) return;
  levelText->text = "Level " + std::to_string(gm->gameData->LevelNumber());
}

void UIManager::PLAYGAME() {
  // The button starts nothing itself; the subscribers of PlayGame do the work.
  EventManager::PlayGame.Invoke();
}

void UIManager::Example_ExampleButton() {
  example.ExampleButton();
}

void UIManager::ShowWinPanel() {
  if (winPanel) winPanel->SetActive(true);
}

void UIManager::HideWinPanel() {
  if (winPanel) winPanel->SetActive(false);
}

void UIManager::OpenLosePanel() {
  if (losePanel) losePanel->OpenPanel();
}

void UIManager::CloseLosePanel() {
  if (losePanel) losePanel->ClosePanel();
}

void UIManager::OnEnable() {
  EventManager::SetVariable.Add(this, &UIManager::SetVariable);
}

// Must mirror OnEnable, so each enable adds one subscription.
void UIManager::OnDisable() {
  EventManager::SetVariable.Remove(this, &UIManager::SetVariable);
}
