/*
 * Puts a released figure on a slot, has that slot check for a fight, then drops the floor left
 * behind.
 */
#include "combat/Character_Place.h"

#include "combat/Character.h"
#include "engine/Debug.h"
#include "level/Slot.h"
#include "level/Tower.h"

void Character_Place::OnStateEnter() {
  Character* figure = control.Get();
  if (figure == nullptr) return;
  figure->WriteHealt();
  Slot* target =
      figure->lastSlot ? figure->lastSlot.Get() : Slot::FindNearSlot(figure->position(), figure->slotType);
  if (target == nullptr) {
    engine::Debug::LogError("Character " + figure->name() + ": no free slot of its side to be placed on");
    return;
  }
  target->ConnectSlot(figure);
  target->ConnectFight();
  figure->lastSlot = nullptr;
  // Compared after connecting, so a hero that returns to the floor it fought on last keeps that
  // floor.
  if (figure->lastKillTower != (figure->currentSlot ? figure->currentSlot->tower.Get() : nullptr))
    KillTowerControl();
}
