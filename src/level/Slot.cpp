/*
 * Ties a figure to a standing place and starts the fight when that place faces enemies.
 * ConnectSlot and DisConnectSlot keep the links between figure and slot, which FacesEnemies and
 * ConnectFight then read. Creating or destroying a slot marks the shared SlotIndex as stale, and
 * the nearest-slot searches go through that index.
 */
#include "level/Slot.h"

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "core/EventManager.h"
#include "level/SlotIndex.h"
#include "level/Tower.h"

Slot::Slot() {
  SlotIndex::SlotsChanged();
}

// The index holds plain Slot pointers, so it must be rebuilt after a slot goes; otherwise a search
// could follow a dangling one.
Slot::~Slot() {
  SlotIndex::SlotsChanged();
}

void Slot::Awake() {
  startSlotType = slotType;
}

void Slot::OnDestroy() {
  SlotIndex::SlotsChanged();
}

Slot* Slot::FindNearSlot(const glm::vec3& target, SlotType type) {
  return FindNearest(target, [type](const Slot& slot) { return slot.slotType == type && !slot.character; });
}

Slot* Slot::FindNearest(const glm::vec3& target, const std::function<bool(const Slot&)>& accepts) {
  return SlotIndex::Nearest(target, accepts);
}

void Slot::ConnectSlot(Character* figure) {
  // The figure is moved first because parenting with `true` keeps its world placement.
  figure->transform()->SetPosition(transform()->position());
  figure->transform()->SetParent(transform(), true);
  character = figure;
  figure->currentSlot = this;
  if (CharacterUpgrade* upgrade = characterUpgrade.Get()) upgrade->Upgrade(figure);
  // Raised last, so listeners find the figure linked and already upgraded.
  EventManager::LockKeyActive.Invoke(this);
}

void Slot::DisConnectSlot(Character* figure) {
  figure->transform()->SetParent(nullptr, true);
  character = nullptr;
  // An empty killTower does not overwrite lastKillTower, so detaching after no fight keeps the
  // earlier floor.
  if (figure->killTower) figure->lastKillTower = figure->killTower;
  figure->killTower = nullptr;
}

bool Slot::FacesEnemies() const {
  for (const engine::Ref<Slot>& facing : enemySlots) {
    if (facing && facing->character && facing->slotType == SlotType::Enemy) return true;
  }
  return false;
}

void Slot::ConnectFight() {
  Character* hero = character.Get();
  if (hero == nullptr || enemySlots.empty() || !FacesEnemies()) return;
  // The hero's floor is recorded before any fighter is announced, so the fight can rely on it.
  hero->killTower = hero->currentSlot ? hero->currentSlot->tower : engine::Ref<Tower>();
  // Iterates over a copy, so a handler that changes enemySlots cannot invalidate the loop. Each
  // slot is tested again because an earlier handler may have emptied it.
  const std::vector<engine::Ref<Slot>> facing = enemySlots;
  for (const engine::Ref<Slot>& slot : facing) {
    if (slot && slot->character && slot->slotType == SlotType::Enemy)
      EventManager::FightManagerAddCharacter.Invoke(slot->character.Get());
  }
  EventManager::FightManagerAddCharacter.Invoke(hero);
  EventManager::FightManagerControlArena.Invoke();
}

glm::vec4 Slot::GizmoColor(SlotType type) {
  switch (type) {
    case SlotType::Block:
      return {0.0f, 0.0f, 0.0f, 1.0f};
    case SlotType::Friendly:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case SlotType::Enemy:
      return {1.0f, 0.0f, 0.0f, 1.0f};
    case SlotType::Null:
      break;
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}
