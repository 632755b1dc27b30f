/*
 * Answers a taken upgrade on the hero: OpenUpgrade raises its event, triggers the animation
 * through Victory, then reveals the matching gear.
 */
#include "combat/CharacterUpgradeManager.h"

#include "combat/Character.h"
#include "core/EventManager.h"

void CharacterUpgradeManager::OpenUpgrade(UpgradeType type) {
  EventManager::UpgradeManagerComplate.Invoke();
  Victory();
  for (const UpgradeObjectData& data : upgradeObjectDatas) {
    if (data.upgradeType != type) continue;
    for (const auto& gear : data.mesh) {
      if (gear) gear->SetActive(true);
    }
    // Stops at the first match, so gear in a later entry of the same type stays as it was.
    return;
  }
}

void CharacterUpgradeManager::OpenCloak() {
  if (cloak) cloak->SetActive(true);
}

void CharacterUpgradeManager::OpenLockKey() {
  Victory();
}

void CharacterUpgradeManager::OnValidate() {
  for (UpgradeObjectData& data : upgradeObjectDatas) data.className = UpgradeTypeName(data.upgradeType);
}

void CharacterUpgradeManager::Victory() {
  if (character && character->animator) character->animator->SetTrigger("Victory");
}
