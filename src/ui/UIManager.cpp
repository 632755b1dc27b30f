#include "ui/UIManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Debug.h"
#include "engine/ui/Text.h"

void UIManager::Example::ExampleButton() {
  engine::Debug::Log("Example");
}

void UIManager::SetVariable(GameManager* gm) {
  if (gm == nullptr || gm->gameData == nullptr || !levelText) return;
  levelText->text = "Level " + std::to_string(gm->gameData->LevelNumber());
}

void UIManager::PLAYGAME() {
  EventManager::PlayGame.Invoke();
}

void UIManager::Example_ExampleButton() {
  example.ExampleButton();
}

void UIManager::OnEnable() {
  EventManager::SetVariable.Add(this, &UIManager::SetVariable);
}

void UIManager::OnDisable() {
  EventManager::SetVariable.Remove(this, &UIManager::SetVariable);
}
