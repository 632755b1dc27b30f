/*
 * Lets a key wait on its slot and fly into its lock when that slot is taken. KeyActive starts the
 * flight and the end of the movement tween calls FlightComplete, which unlocks and removes the
 * key. SetSlot has to come before Start for the key to attach itself to the slot.
 */
#include "combat/LockKey.h"

#include <glm/vec3.hpp>

#include "combat/CharacterUpgradeManager.h"
#include "combat/Lock.h"
#include "core/EventManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/Slot.h"

void LockKey::OnEnable() {
  EventManager::LockKeyActive.Add(this, &LockKey::KeyActive);
}

void LockKey::OnDisable() {
  EventManager::LockKeyActive.Remove(this, &LockKey::KeyActive);
}

void LockKey::Start() {
  transform()->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(transform(), 1.0f, kAppearTime);
  if (slot) {
    transform()->SetParent(slot->transform());
    transform()->SetLocalPosition(glm::vec3(0.0f));
  }
}

void LockKey::SetSlot(Slot* s) {
  slot = s;
}

void LockKey::SetLock(Lock* l) {
  _lock = l;
}

Slot* LockKey::GetSlot() const {
  return slot.Get();
}

Lock* LockKey::GetLock() const {
  return _lock.Get();
}

void LockKey::KeyActive(Slot* s) {
  // A figure placed on the slot again while the key flies (a quick re-drop) must not cheer or unlock twice.
  if (s == nullptr || s != slot.Get() || flying) return;
  flying = true;
  if (auto* manager = engine::World::FindObjectOfType<CharacterUpgradeManager>()) manager->OpenLockKey();
  Lock* lock = _lock.Get();
  if (lock == nullptr || !keyMesh) return;
  // The model becomes a child of the lock first, because both tweens below aim at a pose relative
  // to the lock.
  keyMesh->SetParent(lock->transform(), true);
  if (animator) animator->SetEnabled(false);
  const glm::vec3 endPosition = lock->key ? lock->key->localPosition() : glm::vec3(0.0f);
  const glm::quat endRotation = lock->key ? lock->key->localRotation() : glm::quat(1, 0, 0, 0);
  engine::Ref<LockKey> self = this;
  // Only the move reports the end; the rotation takes the same time.
  engine::Tweens::LocalMove(keyMesh.Get(), endPosition, kFlightTime).OnComplete([self] {
    if (self) self->FlightComplete();
  });
  engine::Tweens::LocalRotate(keyMesh.Get(), endRotation, kFlightTime);
}

void LockKey::FlightComplete() {
  if (_lock) _lock->Unlock();
  // The model now hangs under the lock, so destroying the key's own object would not remove it.
  if (keyMesh) keyMesh->gameObject()->SetActive(false);
  engine::World::Destroy(gameObject());
}
