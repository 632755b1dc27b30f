/*
 * Finds the hero, floors and slots of the running level and plays them through the runtime's input
 * state. A caller looks up a slot by column and floor and hands it to DragHeroOnto; both drag
 * calls meet in Drag, which sends one pointer state per frame and then inspects the hero to see
 * what the game made of it. Pointers from a lookup are plain and do not keep their object alive,
 * so they are best used before more frames run. Failures return null or false and write the reason
 * through the error pointer, which must not be null.
 */
#include "app/headless/InputDriver.h"

#include <fmt/format.h>

#include "app/headless/Script.h"
#include "app/headless/StateDump.h"
#include "combat/Character.h"
#include "combat/Character_Take.h"
#include "content/CombatBuilder.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace app::headless {

namespace {

TowerManager* Column(int column, std::string* error) {
  // A column number is the position in this search result, so it is meaningful only for the scene
  // as it stands now.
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
  // The floor's record can remain in the list after its tower is gone, so a valid index may still
  // give null.
  Tower* tower = manager->towerDatas[static_cast<std::size_t>(floor)].tower.Get();
  if (tower == nullptr) *error = fmt::format("floor {} of column {} is gone", floor, column);
  return tower;
}

}  // namespace

Character* InputDriver::Hero() {
  for (Character* figure : engine::World::FindObjectsOfType<Character>()) {
    // The starting side is compared, not slotType, because slotType changes during play: it is
    // Block while the hero fights, and the hero must still be found then.
    if (figure->startSlotType == SlotType::Friendly) return figure;
  }
  return nullptr;
}

Slot* InputDriver::FreeHeroSlot(int column, int floor, std::string* error) {
  Tower* tower = Floor(column, floor, error);
  if (tower == nullptr) return nullptr;
  for (const engine::Ref<Slot>& slot : tower->slots) {
    // A slot qualifies when it still exists, is on the hero's side now and holds no character; the
    // first match in the tower's order wins.
    if (slot && slot->slotType == SlotType::Friendly && !slot->character) return slot.Get();
  }
  *error = fmt::format("floor {} of column {} has no free slot of the hero's side", floor, column);
  return nullptr;
}

Slot* InputDriver::SlotAt(int column, int floor, int slot, std::string* error) {
  Tower* tower = Floor(column, floor, error);
  if (tower == nullptr) return nullptr;
  // The range checks come first so that the index is valid when the reference itself is tested; a
  // slot that no longer exists is reported like a missing one.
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
  // The input must be complete before StepFrame, since that frame's game code reads it. On a
  // release the pointer is first moved to the point and then let go there.
  input.pointerHeld = held;
  if (down)
    input.PointerPress({x, y});
  else
    input.PointerMove({x, y});
  if (up) input.PointerRelease({x, y});
  runtime_.StepFrame();
}

bool InputDriver::DragHeroTo(const glm::vec3& target, std::string* error) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    *error = "the scene has no camera";
    return false;
  }
  // A finger over the point as the camera shows it: a nearer or farther z lands elsewhere on the surface.
  const glm::vec3 screen = camera->WorldToScreenPoint(target);
  return Drag({screen.x, screen.y}, nullptr, error);
}

bool InputDriver::DragHeroOnto(const Slot& slot, std::string* error) {
  const glm::vec3 place = slot.transform()->position();
  // Only x and y of the slot are used; DragPointer turns them into the pointer position that Drag
  // expects as its end.
  return Drag(content::DragPointer({place.x, place.y}), &slot, error);
}

bool InputDriver::Drag(glm::vec2 end, const Slot* aimed, std::string* error) {
  // Held as a Ref because the frames below run game code that may destroy the hero; it is tested
  // again after each stage.
  const engine::Ref<Character> hero = Hero();
  const engine::Camera* camera = engine::Camera::main();
  if (!hero || camera == nullptr) {
    *error = !hero ? "the scene has no hero" : "the scene has no camera";
    return false;
  }
  // Press over the hero's body (its collider), as a finger would.
  const glm::vec3 body = camera->WorldToScreenPoint(hero->position() + glm::vec3(0, 1, 0));
  engine::RaycastHit hit{};
  // The ray's hit must belong to the hero, so another collider in front of it also ends the drag
  // here, before any input is sent.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({body.x, body.y}), hit) ||
      hit.collider->gameObject() != hero->gameObject()) {
    *error = "the press over the hero does not reach the hero's collider" + WhyOutOfReach(*hero);
    return false;
  }
  PointerFrame(true, true, false, body.x, body.y);
  // The press frame has run by now, so a hero that accepted the press is already in its
  // Character_Take state.
  const bool taken = hero && dynamic_cast<const Character_Take*>(hero->currentState.get()) != nullptr;
  for (int i = 1; taken && i <= kMoveFrames; ++i) {
    // The fraction runs from 1/6 to 1, so the last move lands exactly on the end: from x 100 to x
    // 400 the frames give 150, 200, 250, 300, 350 and 400.
    const float t = static_cast<float>(i) / kMoveFrames;
    PointerFrame(false, true, false, body.x + (end.x - body.x) * t, body.y + (end.y - body.y) * t);
  }
  // Read while the pointer is still down, because the release frame lets the game change the
  // hero's state.
  const bool followed = hero && hero->playerDontMove;
  // The release is sent even when the hero was not taken, otherwise the pointer would stay held in
  // later frames. It then happens at the press point, so nothing is dragged.
  PointerFrame(false, false, true, taken ? end.x : body.x, taken ? end.y : body.y);
  if (!taken) {
    *error = "the press did not pick the hero up" + WhyNotTaken(hero.Get());
    return false;
  }
  if (!followed) {
    *error = "the hero was picked up but did not follow the pointer (PLAY has not been pressed)";
    return false;
  }
  // The slot's own record decides success: a hero that went elsewhere or no longer exists fails
  // the check.
  if (aimed != nullptr && !(hero && aimed->character == hero.Get())) {
    *error = "the hero does not stand on the aimed slot; it " + WhereHeroIs(hero.Get());
    return false;
  }
  return true;
}

std::string InputDriver::WhyOutOfReach(const Character& hero) {
  if (hero.fall) return " (the hero has fallen)";
  if (hero.boxCollider && !hero.boxCollider->enabled()) return " (it is switched off: the level has ended)";
  return "";
}

std::string InputDriver::WhyNotTaken(const Character* hero) {
  if (hero == nullptr) return " (the hero is gone)";
  if (hero->fall) return " (the hero has fallen)";
  if (hero->slotType == SlotType::Block) return " (the hero is fighting)";
  return " (the hero is on the " + std::string(state_dump::SlotTypeName(hero->slotType)) + " side)";
}

std::string InputDriver::WhereHeroIs(const Character* hero) {
  if (hero == nullptr) return "is gone";
  const Slot* slot = hero->currentSlot.Get();
  // Both directions of the link must agree; a slot that already names another character does not
  // count as the hero's place.
  if (slot == nullptr || slot->character != hero) return "stands on no slot";
  const engine::Json place = state_dump::SlotPlace(slot);
  return fmt::format("stands on column {} floor {} slot {}", place["column"].get<int>(),
                     place["floor"].get<int>(), place["slot"].get<int>());
}

void InputDriver::PressKey(const std::string& key) {
  runtime_.Input().keysDown.insert(key);
  runtime_.StepFrame();
}

bool InputDriver::PressButton(const std::string& method, std::string* error) {
  engine::Button* button = engine::UI::FindVisibleButton(method);
  if (button == nullptr) {
    *error = fmt::format("no visible button is bound to {}", script::Shown(method));
    return false;
  }
  // No frame is run here, so effects that need one show up only after the caller's next step.
  if (!button->Press()) {
    *error = fmt::format("the button bound to {} cannot be pressed now", script::Shown(method));
    return false;
  }
  return true;
}

}  // namespace app::headless
