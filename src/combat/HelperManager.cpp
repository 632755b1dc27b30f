/*
 * Watches for a hero who can no longer progress and then opens the helper offer. Finished fights
 * and taken upgrades start a delayed check, which a column takeover cancels; otherwise Decide
 * compares the hero's health with the strength of each enemy floor and looks for upgrades, locks
 * and keys on the board. The events only set flags or restart the routine, so the board is read
 * after the waits and not inside a handler.
 */
#include "combat/HelperManager.h"

#include <algorithm>

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/CharacterUpgradeManager.h"
#include "combat/HealtMath.h"
#include "combat/HelperOffer.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "core/EventManager.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "services/RewardedAds.h"

void HelperManager::Start() {
  if (auto* upgrades = engine::World::FindObjectOfType<CharacterUpgradeManager>())
    player = upgrades->character;
}

void HelperManager::SetVariable(GameManager*) {
  // The interface root's helper panel is the scene's one offer; the board finds it by its interface.
  helperPanel = engine::World::FindObjectOfType<HelperOffer>(true);
}

void HelperManager::HelperControl() {
  // Events that follow each other closely leave a single check, whose waits begin again with the
  // latest event.
  if (cor_Helper.IsRunning()) StopRoutine(cor_Helper);
  cor_Helper = StartRoutine(f_HelperControl());
}

void HelperManager::NextTower(TowerManager*) {
  nextTower = true;
}

void HelperManager::GameOver(bool) {
  gameover = true;
}

engine::Routine HelperManager::f_HelperControl() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // A takeover rebuilds the hero's column a frame after the fight; the old situation gets no offer.
  if (nextTower) {
    // The flag stays up until a check uses it, so one takeover cancels one check, even when it was
    // raised before that check began.
    nextTower = false;
    co_return;
  }
  co_await engine::WaitForEndOfFrame{};
  Decide();
}

void HelperManager::Decide() {
  allEnemyValue = EnemyFloorValues();
  // Without a hero there is no health to compare, so no offer is made.
  const bool outmatched = player && Outmatched(allEnemyValue, player->healt);
  const bool inReach = UpgradeInReach();
  // Asked at every check: the question also starts a load when nothing is ready.
  const bool available = RewardedAds::IsAvailable();
  if (!outmatched || !available || !helperPanel) return;
  const bool anyUpgrade = engine::World::FindObjectOfType<CharacterUpgrade>() != nullptr;
  const bool anyLock = engine::World::FindObjectOfType<Lock>() != nullptr;
  const bool anyKey = engine::World::FindObjectOfType<LockKey>() != nullptr;
  // With no upgrade on the board the offer opens at once. If there is one, it opens only when a
  // lock exists, no upgrade is within reach and no key is out, because a key on the board can
  // still free the way.
  if (!anyUpgrade) {
    helperPanel->OpenClosePanel(true);
  } else if (anyLock && !inReach && !anyKey) {
    helperPanel->OpenClosePanel(true);
  }
}

bool HelperManager::Outmatched(const std::vector<int>& enemyValues, int healt) {
  // The comparison is strict: a hero of 10 is outmatched by floors of 10 and 12, but not by 9 and
  // 12.
  return std::none_of(enemyValues.begin(), enemyValues.end(), [healt](int value) { return value < healt; });
}

std::vector<int> HelperManager::EnemyFloorValues() {
  std::vector<int> values;
  for (const Tower* floor : engine::World::FindObjectsOfType<Tower>()) {
    std::vector<int> healts;
    for (const engine::Ref<Slot>& slot : floor->slots) {
      if (!slot || slot->startSlotType != SlotType::Enemy || !slot->character) continue;
      healts.push_back(slot->character->healt);
    }
    const int sum = healt::SaturatingSum(healts);
    // A floor without enemies sums to 0 and must be left out, since 0 would count as a floor the
    // hero can beat. Enemies of 5 and 7 on one floor give a single entry of 12.
    if (sum != 0) values.push_back(sum);
  }
  return values;
}

bool HelperManager::UpgradeInReach() {
  for (const Tower* floor : engine::World::FindObjectsOfType<Tower>()) {
    for (const engine::Ref<Slot>& slot : floor->slots) {
      if (!slot || !slot->characterUpgrade) continue;
      // Only the first slot with a pick-up counts; a blocked one sends the scan to the next floor.
      if (slot->slotType != SlotType::Block) return true;
      break;
    }
  }
  return false;
}

void HelperManager::OnEnable() {
  EventManager::SetVariable.Add(this, &HelperManager::SetVariable);
  EventManager::FightManagerCompleted.Add(this, &HelperManager::HelperControl);
  EventManager::UpgradeManagerComplate.Add(this, &HelperManager::HelperControl);
  EventManager::TowerManagerIsNextTower.Add(this, &HelperManager::NextTower);
  EventManager::GameOver.Add(this, &HelperManager::GameOver);
}

void HelperManager::OnDisable() {
  EventManager::SetVariable.Remove(this, &HelperManager::SetVariable);
  EventManager::FightManagerCompleted.Remove(this, &HelperManager::HelperControl);
  EventManager::UpgradeManagerComplate.Remove(this, &HelperManager::HelperControl);
  EventManager::TowerManagerIsNextTower.Remove(this, &HelperManager::NextTower);
  EventManager::GameOver.Remove(this, &HelperManager::GameOver);
}
