/*
 * Picks the hero's next slot by trying kinds of move in a fixed order and returning the first that
 * fits. Plan gathers candidates through FreeSlots, looks for goods, then for a way home, and
 * leaves the fight to PlanFight. A fight is judged by comparing the summed health of the facing
 * enemies with the hero's health after the slot's own pick-up. The functions only read the level;
 * carrying out the move is left to the caller.
 */
#include "app/headless/MovePlanner.h"

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/HealtMath.h"
#include "combat/LockKey.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace app::headless {

namespace move_planner {
namespace {

bool FacesFight(const Slot& slot) {
  return !FacingEnemies(slot).empty();
}

// A pick-up on a floor with enemies is not goods; PlanFight counts it through HealtOn instead.
bool IsGoods(const Slot& slot) {
  if (FacesFight(slot)) return false;
  return HoldsKey(slot) || (slot.characterUpgrade && Helps(*slot.characterUpgrade));
}

// The hero stands on the floor it has just fought on, away from its own column.
bool OnFoughtFloor(const Character& hero) {
  const Slot* slot = hero.currentSlot.Get();
  // Testing killTower first matters: once slot->tower equals a set tower it is set as well, so the
  // next line can follow it.
  if (slot == nullptr || !hero.killTower || slot->tower != hero.killTower) return false;
  return slot->tower->towerManager != hero.myTower;
}

Slot* HomeSlot(const Character& hero) {
  // Plan has already returned for a helpful pick-up on an enemy-free floor, so one still lying
  // here would not raise health; its slot is skipped.
  for (Slot* slot : FreeSlots(hero.myTower.Get())) {
    if (!slot->characterUpgrade && !FacesFight(*slot)) return slot;
  }
  return nullptr;
}

std::optional<Move> PlanFight(const Character& hero) {
  Slot* weakest = nullptr;
  for (Slot* slot : FreeSlots(hero.currentEnemyTower.Get())) {
    if (!FacesFight(*slot)) continue;
    // Equal health counts as a win: enemies of 10 and 15 make 25, which a hero of 20 beats if the
    // slot's pick-up brings it to 25. The first such slot ends the search, even if a later one is
    // weaker.
    if (FacingHealt(*slot) <= HealtOn(*slot, hero.healt)) return Move{slot, MoveKind::Fight};
    // The strict comparison keeps the earlier slot on a tie. Only the enemies' sum is compared
    // here, not the pick-ups.
    if (weakest == nullptr || FacingHealt(*slot) < FacingHealt(*weakest)) weakest = slot;
  }
  if (weakest == nullptr) return std::nullopt;
  return Move{weakest, MoveKind::Losing};
}

}  // namespace

std::optional<Move> Plan(const Character& hero) {
  for (const TowerManager* column : {hero.myTower.Get(), hero.currentEnemyTower.Get()}) {
    for (Slot* slot : FreeSlots(column)) {
      if (IsGoods(*slot)) return Move{slot, MoveKind::Goods};
    }
  }
  if (OnFoughtFloor(hero)) {
    if (Slot* home = HomeSlot(hero)) return Move{home, MoveKind::Home};
  }
  return PlanFight(hero);
}

std::vector<Slot*> FreeSlots(const TowerManager* column) {
  std::vector<Slot*> found;
  if (column == nullptr) return found;
  for (const TowerData& record : column->towerDatas) {
    if (!record.tower) continue;
    for (const engine::Ref<Slot>& slot : record.tower->slots) {
      if (slot && slot->slotType == SlotType::Friendly && !slot->character) found.push_back(slot.Get());
    }
  }
  return found;
}

bool HoldsKey(const Slot& slot) {
  // Goes through the keys of the whole world on each call, and Plan may ask once for each free
  // slot without enemies.
  for (const LockKey* key : engine::World::FindObjectsOfType<LockKey>()) {
    if (key->GetSlot() == &slot) return true;
  }
  return false;
}

bool Helps(const CharacterUpgrade& upgrade) {
  switch (upgrade.upgradeType) {
    case UpgradeType::Add:
    case UpgradeType::Percent:
      return upgrade.value > 0.0f;
    case UpgradeType::Multiple:
      return upgrade.value > 1.0f;
    case UpgradeType::Null:
      break;
  }
  return false;
}

std::vector<int> FacingEnemies(const Slot& slot) {
  std::vector<int> healts;
  for (const engine::Ref<Slot>& facing : slot.enemySlots) {
    // Both the slot and the figure on it must be of the enemy side; a figure whose own type is no
    // longer Enemy adds no damage.
    if (facing && facing->slotType == SlotType::Enemy && facing->character &&
        facing->character->slotType == SlotType::Enemy)
      healts.push_back(facing->character->healt);
  }
  return healts;
}

int FacingHealt(const Slot& slot) {
  return healt::SaturatingSum(FacingEnemies(slot));
}

int HealtOn(const Slot& slot, int healt) {
  const CharacterUpgrade* upgrade = slot.characterUpgrade.Get();
  // Without a pick-up the whole number is returned untouched; otherwise it passes through float,
  // which is exact only up to 16,777,216, so 16,777,217 would enter the calculation as 16,777,216.
  if (upgrade == nullptr) return healt;
  return healt::TruncateToInt(upgrade->CalculateOperation(static_cast<float>(healt)));
}

}  // namespace move_planner

}  // namespace app::headless
