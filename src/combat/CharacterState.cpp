/*
 * Clears up behind the hero: once it has moved on from a floor it fought on, that floor leaves its
 * column if enough floors remain, and LockFightWinAdd is raised for the win.
 */
#include "combat/CharacterState.h"

#include "combat/Character.h"
#include "core/EventManager.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

CharacterState::CharacterState(Character* owner) : State(owner->gameObject()), control(owner) {}

void CharacterState::KillTowerControl() {
  Character* figure = control.Get();
  if (figure == nullptr) return;
  Tower* last = figure->lastKillTower.Get();
  if (last == nullptr) return;
  TowerManager* column = last->towerManager.Get();
  if (column == nullptr || static_cast<int>(column->towerDatas.size()) < kRemoveFloorMinimum) return;
  // A refused removal (the column still animates) keeps the floor but still counts the step.
  column->RemoveTower(last->index);
  AddTowerControl();
  // Forgetting the floor makes the next call return early, so one won floor is not counted twice.
  figure->lastKillTower = nullptr;
}

void CharacterState::AddTowerControl() {
  if (control && control->myTower) EventManager::LockFightWinAdd.Invoke();
}
