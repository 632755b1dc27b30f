/*
 * Empties the handler lists of the static event bus, which would otherwise last as long as the
 * process. Each event is cleared by name, so an event added to the class needs its own line here.
 */
#include "core/EventManager.h"

void EventManager::ClearAll() {
  SetVariable.Clear();
  AwakeGame.Clear();
  StartGame.Clear();
  WinGame.Clear();
  LoseGame.Clear();
  GameOver.Clear();
  PlayGame.Clear();
  CameraMoveNextPoint.Clear();
  CameraMoveManuelPos.Clear();
  CameraMoveCompleted.Clear();
  FightManagerAddCharacter.Clear();
  FightManagerControlArena.Clear();
  FightManagerCompleted.Clear();
  CharacterPlace.Clear();
  CharacterTake.Clear();
  PlayerPlace.Clear();
  PlayerTake.Clear();
  SetChest.Clear();
  LockFightWinAdd.Clear();
  LockKeyActive.Clear();
  TowerManagerIsNextTower.Clear();
  UpgradeManagerComplate.Clear();
  TowerShopItemSelect.Clear();
  ChangeTowerMesh.Clear();
}
