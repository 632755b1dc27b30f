#include "combat/Character_Take.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "level/Slot.h"

void Character_Take::OnStateEnter() {
  engine::Haptics::Play(engine::HapticPattern::Selection);
  if (control) control->runUpdate = true;
  SlotDisconnect();
}

void Character_Take::OnStateExit() {
  engine::Haptics::Play(engine::HapticPattern::RigidImpact);
  if (control) control->runUpdate = false;
}

void Character_Take::SlotDisconnect() {
  if (control && control->currentSlot) control->currentSlot->DisConnectSlot(control.Get());
}

void Character_Take::Tick() {
  Character* figure = control.Get();
  if (figure == nullptr || !figure->playerDontMove || !figure->cam) return;
  ray = figure->cam->ScreenPointToRay(engine::Input::mousePosition());
  if (!engine::Physics::Raycast(ray, hit, INFINITY, figure->movementLayers)) return;
  targetPos = {hit.point.x, hit.point.y, figure->selectedDistance};
  figure->SetPosition(targetPos);
  if (!engine::Input::GetMouseButtonUp(0)) return;
  const Slot* nearest = Slot::FindNearSlot(figure->position(), figure->slotType);
  if (nearest == nullptr ||
      glm::distance(nearest->transform()->position(), figure->position()) >= Character::kDropDistance)
    figure->lastSlot = figure->currentSlot;
  EventManager::CharacterPlace.Invoke(figure);
}
