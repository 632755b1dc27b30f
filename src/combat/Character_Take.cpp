#include "combat/Character_Take.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "level/Slot.h"

namespace {

// Where `ray` crosses the plane of world z = `z`, when it does so in front of its origin.
std::optional<glm::vec3> PointAtDepth(const engine::Ray& ray, float z) {
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  const float distance = (z - ray.origin.z) / ray.direction.z;
  if (!(distance >= 0.0f)) return std::nullopt;
  return ray.GetPoint(distance);
}

}  // namespace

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
  // The surface lies behind the plane the figure is held in, so its hit is off the pointer's line of sight
  // at the figure's depth; the figure goes where the same ray crosses its own plane and stays under the
  // pointer wherever that is on the screen.
  const std::optional<glm::vec3> held = PointAtDepth(ray, figure->selectedDistance);
  if (!held) return;
  targetPos = {held->x, held->y, figure->selectedDistance};
  figure->SetPosition(targetPos);
  if (!engine::Input::GetMouseButtonUp(0)) return;
  const Slot* nearest = Slot::FindNearSlot(figure->position(), figure->slotType);
  if (nearest == nullptr ||
      glm::distance(nearest->transform()->position(), figure->position()) >= Character::kDropDistance)
    figure->lastSlot = figure->currentSlot;
  EventManager::CharacterPlace.Invoke(figure);
}
