/*
 * Keeps the haptics and sound switches in step with their stored choices. SetVariable brings
 * stored values to the device and the interface, and the two switch handlers carry a player's
 * change back to the device and to storage. SetVariable must come first for a haptics change to be
 * saved, because it supplies the record.
 */
#include "ui/SettingsPanel.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/SoundSwitch.h"
#include "engine/ui/Toggle.h"

void SettingsPanel::SetVariable(GameManager* gm) {
  if (gm == nullptr || gm->gameData == nullptr) return;
  gameData = gm->gameData;
  const bool vibration = gameData->vibration;
  engine::Haptics::SetEnabled(vibration);
  if (on) on->SetActive(vibration);
  if (off) off->SetActive(!vibration);
  // Set without notifying, so that showing the stored choice does not count as a change by the
  // player and trigger another save.
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(vibration);
  const bool sound = engine::Prefs().GetInt(kSoundKey, 1) != 0;
  engine::SoundSwitch::SetEnabled(sound);
  if (soundOn) soundOn->SetActive(sound);
  if (soundOff) soundOff->SetActive(!sound);
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(sound);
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
  // Without a record the choice still takes effect, but is not stored.
  if (gameData == nullptr) return;
  gameData->vibration = enabled;
  SaveManager::Save(*gameData);
}

void SettingsPanel::SOUNDONOFF(bool enabled) {
  engine::SoundSwitch::SetEnabled(enabled);
  engine::Prefs().SetInt(kSoundKey, enabled ? 1 : 0);
  engine::Prefs().Save();
}

void SettingsPanel::OnEnable() {
  EventManager::SetVariable.Add(this, &SettingsPanel::SetVariable);
  EventManager::GameOver.Add(this, &SettingsPanel::GameOver);
}

void SettingsPanel::OnDisable() {
  EventManager::SetVariable.Remove(this, &SettingsPanel::SetVariable);
  EventManager::GameOver.Remove(this, &SettingsPanel::GameOver);
}
