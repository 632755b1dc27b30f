#include "app/headless/InputDriver.h"

#include <fmt/format.h>

#include "combat/Character.h"
#include "content/CombatBuilder.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace {

TowerManager* Column(int column, std::string* error) {
  const std::vector<TowerManager*> columns = engine::World::FindObjectsOfType<TowerManager>();
  if (column < 0 || column >= static_cast<int>(columns.size())) {
    *error = fmt::format("there is no column {} (the level has {})", column, columns.size());
    return nullptr;
  }
  return columns[static_cast<std::size_t>(column)];
}

Tower* Floor(int column, int floor, std::string* error) {
  TowerManager* manager = Column(column, error);
  if (manager == nullptr) return nullptr;
  if (floor < 0 || floor >= static_cast<int>(manager->towerDatas.size())) {
    *error = fmt::format("column {} has no floor {} (it has {})", column, floor, manager->towerDatas.size());
    return nullptr;
  }
  Tower* tower = manager->towerDatas[static_cast<std::size_t>(floor)].tower.Get();
  if (tower == nullptr) *error = fmt::format("floor {} of column {} is gone", floor, column);
  return tower;
}

}  // namespace

Character* InputDriver::Hero() {
  for (Character* figure : engine::World::FindObjectsOfType<Character>()) {
    if (figure->startSlotType == SlotType::Friendly) return figure;
  }
  return nullptr;
}

Slot* InputDriver::FreeHeroSlot(int column, int floor, std::string* error) {
  Tower* tower = Floor(column, floor, error);
  if (tower == nullptr) return nullptr;
  for (const engine::Ref<Slot>& slot : tower->slots) {
    if (slot && slot->slotType == SlotType::Friendly && !slot->character) return slot.Get();
  }
  *error = fmt::format("floor {} of column {} has no free slot of the hero's side", floor, column);
  return nullptr;
}

Slot* InputDriver::SlotAt(int column, int floor, int slot, std::string* error) {
  Tower* tower = Floor(column, floor, error);
  if (tower == nullptr) return nullptr;
  if (slot < 0 || slot >= static_cast<int>(tower->slots.size()) ||
      !tower->slots[static_cast<std::size_t>(slot)]) {
    *error = fmt::format("floor {} of column {} has no slot {} (it has {})", floor, column, slot,
                         tower->slots.size());
    return nullptr;
  }
  return tower->slots[static_cast<std::size_t>(slot)].Get();
}

void InputDriver::PointerFrame(bool down, bool held, bool up, float x, float y) {
  engine::InputState& input = runtime_.Input();
  input.pointerHeld = held;
  if (down)
    input.PointerPress({x, y});
  else
    input.PointerMove({x, y});
  if (up) input.PointerRelease({x, y});
  runtime_.StepFrame();
}

bool InputDriver::DragHeroTo(const glm::vec3& target, std::string* error) {
  Character* hero = Hero();
  const engine::Camera* camera = engine::Camera::main();
  if (hero == nullptr || camera == nullptr) {
    *error = hero == nullptr ? "the scene has no hero" : "the scene has no camera";
    return false;
  }
  // Press over the hero's body (its collider), as a finger would.
  const glm::vec3 body = camera->WorldToScreenPoint(hero->position() + glm::vec3(0, 1, 0));
  engine::RaycastHit hit{};
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({body.x, body.y}), hit) ||
      hit.collider->gameObject() != hero->gameObject()) {
    *error = "the press over the hero does not reach the hero's collider";
    return false;
  }
  PointerFrame(true, true, false, body.x, body.y);
  const glm::vec2 end = content::DragPointer({target.x, target.y});
  for (int i = 1; i <= kMoveFrames; ++i) {
    const float t = static_cast<float>(i) / kMoveFrames;
    PointerFrame(false, true, false, body.x + (end.x - body.x) * t, body.y + (end.y - body.y) * t);
  }
  PointerFrame(false, false, true, end.x, end.y);
  return true;
}

bool InputDriver::DragHeroOnto(const Slot& slot, std::string* error) {
  return DragHeroTo(slot.transform()->position(), error);
}

void InputDriver::PressKey(const std::string& key) {
  runtime_.Input().keysDown.insert(key);
  runtime_.StepFrame();
}

bool InputDriver::PressButton(const std::string& method, std::string* error) {
  engine::Button* button = engine::UI::FindVisibleButton(method);
  if (button == nullptr) {
    *error = fmt::format("no visible button is bound to {}", method);
    return false;
  }
  if (!button->Press()) {
    *error = fmt::format("the button bound to {} cannot be pressed now", method);
    return false;
  }
  return true;
}
