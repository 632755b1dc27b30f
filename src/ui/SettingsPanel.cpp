#include "ui/SettingsPanel.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Haptics.h"
#include "engine/ui/Toggle.h"

void SettingsPanel::SetVariable(GameManager* gm) {
  if (gm == nullptr || gm->gameData == nullptr) return;
  gameData = gm->gameData;
  const bool vibration = gameData->vibration;
  engine::Haptics::SetEnabled(vibration);
  if (on) on->SetActive(vibration);
  if (off) off->SetActive(!vibration);
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(vibration);
}

void SettingsPanel::SetActive(bool value) {
  if (panel) panel->SetActive(value);
  if (openButton) openButton->SetActive(!value);
}

void SettingsPanel::GameOver(bool) {
  SetActive(false);
}

void SettingsPanel::VIBRATIONONOFF(bool enabled) {
  engine::Haptics::SetEnabled(enabled);
  if (gameData == nullptr) return;
  gameData->vibration = enabled;
  SaveManager::Save(*gameData);
}

void SettingsPanel::OnEnable() {
  EventManager::SetVariable.Add(this, &SettingsPanel::SetVariable);
  EventManager::GameOver.Add(this, &SettingsPanel::GameOver);
}

void SettingsPanel::OnDisable() {
  EventManager::SetVariable.Remove(this, &SettingsPanel::SetVariable);
  EventManager::GameOver.Remove(this, &SettingsPanel::GameOver);
}
