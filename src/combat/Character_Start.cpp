/*
 * Gives a figure its first slot and column, then, for one that started as Friendly, sorts the
 * scene's columns and activates the slots of two of them. OnStateEnter sets myTower before it
 * starts f_Start, which relies on it to leave the hero's own column out of enemyTowers.
 */
#include "combat/Character_Start.h"

#include <algorithm>

#include "combat/Character.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

void Character_Start::OnStateEnter() {
  Character* figure = control.Get();
  if (figure == nullptr) return;
  figure->WriteHealt();
  Slot* slot = Slot::FindNearSlot(figure->position(), figure->slotType);
  if (slot == nullptr) {
    engine::Debug::LogError("Character " + figure->name() + ": no free slot of its side to stand on");
    return;
  }
  // A slot without a floor leaves the figure with no column, and f_Start then lists every column
  // as an enemy.
  figure->myTower = slot->tower ? slot->tower->towerManager.Get() : nullptr;
  slot->ConnectSlot(figure);
  if (figure->startSlotType == SlotType::Friendly) figure->StartRoutine(f_Start(control));
}

engine::Routine Character_Start::f_Start(engine::Ref<Character> control) {
  Character* hero = control.Get();
  hero->allTowers.clear();
  hero->enemyTowers.clear();
  for (TowerManager* tower : engine::World::FindObjectsOfType<TowerManager>()) {
    hero->allTowers.emplace_back(tower);
    if (hero->myTower != tower) hero->enemyTowers.emplace_back(tower);
  }
  // NearEnemyTower needs a filled list, hence the test for empty first.
  hero->currentEnemyTower = hero->enemyTowers.empty() ? nullptr : hero->NearEnemyTower();
  // The columns close all their slots one frame after the start; open the two in play after that.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (hero->myTower) hero->myTower->SetActiveAllSlot(SlotType::Null);
  if (hero->currentEnemyTower) hero->currentEnemyTower->SetActiveAllSlot(SlotType::Null);
}
