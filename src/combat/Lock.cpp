/*
 * Keeps a slot blocked until enough floors are won, then brings in the key. Each LockFightWinAdd
 * event counts one step; at the set number a routine adds a floor and puts a LockKey on it that
 * points back to this lock. That key later calls Unlock.
 */
#include "combat/Lock.h"

#include "combat/LockKey.h"
#include "core/EventManager.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

void Lock::OnEnable() {
  EventManager::LockFightWinAdd.Add(this, &Lock::AddStep);
}

void Lock::OnDisable() {
  EventManager::LockFightWinAdd.Remove(this, &Lock::AddStep);
}

void Lock::Start() {
  StartRoutine(f_Start());
}

void Lock::SetLock(Slot* s, int lcs) {
  slot = s;
  lockComplateStep = lcs;
}

Slot* Lock::GetSlot() const {
  return slot.Get();
}

void Lock::AddStep() {
  ++currentStep;
  // Testing for equality makes the key floor come once, however many wins follow.
  if (currentStep == lockComplateStep) StartRoutine(f_AddStep());
}

void Lock::Unlock() {
  if (unlockAnimator) unlockAnimator->SetEnabled(true);
  // The slot is free at once, while the lock's object stays for the opening animation.
  if (slot) slot->slotType = SlotType::Friendly;
  engine::World::Destroy(gameObject(), kDestroyDelay);
}

engine::Routine Lock::f_Start() {
  // The column activations of the first frames restore start types; close the slot after them.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  if (slot) slot->slotType = SlotType::Block;
}

engine::Routine Lock::f_AddStep() {
  // A column refuses a floor while it animates; ask again each frame so that the lock can always open.
  Tower* added = nullptr;
  while (added == nullptr) {
    // The column is looked up again on every try, and the routine ends if the slot or its tower
    // has gone during the wait.
    TowerManager* column = slot && slot->tower ? slot->tower->towerManager.Get() : nullptr;
    if (column == nullptr) co_return;
    if (!column->animationFinish) added = column->AddTower(1);
    if (added == nullptr) co_await engine::NextFrame{};
  }
  engine::Ref<Tower> floor = added;
  co_await engine::WaitForEndOfFrame{};
  if (!floor || floor->slots.empty() || !keyPrefab) co_return;
  engine::GameObject* copy = engine::World::Instantiate(keyPrefab);
  if (auto* newKey = copy->GetComponent<LockKey>()) {
    newKey->SetSlot(floor->slots[0].Get());
    newKey->SetLock(this);
  }
  copy->transform()->SetPosition(floor->transform()->position());
}
