#include "combat/Character_Take.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <optional>

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "level/Slot.h"

namespace {

// Where `ray` crosses the plane of world z = `z`, when it does so in front of its origin.
std::optional<glm::vec3> PointAtDepth(const engine::Ray& ray, float z) {
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  const float distance = (z - ray.origin.z) / ray.direction.z;
  if (!(distance >= 0.0f)) return std::nullopt;
  return ray.GetPoint(distance);
}

// The pixels the pointer must move by for the figure's body (its press collider), held with its anchor at
// `at`, to lie wholly on the screen; zero when it does already.
glm::vec2 ShiftOntoScreen(const Character& figure, const engine::Camera& cam, glm::vec3 at) {
  const engine::BoxCollider* body = figure.boxCollider.Get();
  if (body == nullptr) return glm::vec2(0.0f);
  const glm::vec3 offset = at - figure.position();
  glm::vec2 low(INFINITY);
  glm::vec2 high(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 world = body->transform()->TransformPoint(body->center + sign * body->size) + offset;
    const glm::vec3 screen = cam.WorldToScreenPoint(world);
    low = glm::min(low, glm::vec2(screen));
    high = glm::max(high, glm::vec2(screen));
  }
  const glm::vec2 size(static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height()));
  return glm::max(-low, glm::vec2(0.0f)) - glm::max(high - size, glm::vec2(0.0f));
}

}  // namespace

void Character_Take::OnStateEnter() {
  engine::Haptics::Play(engine::HapticPattern::Selection);
  if (control) control->runUpdate = true;
  if (control && control->animator) control->animator->SetBool("Held", true);
  SlotDisconnect();
}

void Character_Take::OnStateExit() {
  engine::Haptics::Play(engine::HapticPattern::RigidImpact);
  if (control) control->runUpdate = false;
  if (control && control->animator) control->animator->SetBool("Held", false);
}

void Character_Take::SlotDisconnect() {
  if (control && control->currentSlot) control->currentSlot->DisConnectSlot(control.Get());
}

void Character_Take::Tick() {
  Character* figure = control.Get();
  if (figure == nullptr || !figure->playerDontMove || !figure->cam) return;
  const glm::vec2 pointer = engine::Input::mousePosition();
  ray = figure->cam->ScreenPointToRay(pointer);
  if (!engine::Physics::Raycast(ray, hit, INFINITY, figure->movementLayers)) return;
  // The surface lies behind the plane the figure is held in, so its hit is off the pointer's line of sight
  // at the figure's depth; the figure goes where the same ray crosses its own plane and stays under the
  // pointer wherever that is on the screen.
  std::optional<glm::vec3> held = PointAtDepth(ray, figure->selectedDistance);
  if (!held) return;
  // At an edge the figure comes in just far enough to stay whole on the screen, still under the pointer.
  if (const glm::vec2 shift = ShiftOntoScreen(*figure, *figure->cam, *held); shift != glm::vec2(0.0f)) {
    held = PointAtDepth(figure->cam->ScreenPointToRay(pointer + shift), figure->selectedDistance);
    if (!held) return;
  }
  targetPos = {held->x, held->y, figure->selectedDistance};
  figure->SetPosition(targetPos);
  if (!engine::Input::GetMouseButtonUp(0)) return;
  const Slot* nearest = Slot::FindNearSlot(figure->position(), figure->slotType);
  if (nearest == nullptr ||
      glm::distance(nearest->transform()->position(), figure->position()) >= Character::kDropDistance)
    figure->lastSlot = figure->currentSlot;
  EventManager::CharacterPlace.Invoke(figure);
}
