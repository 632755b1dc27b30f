/*
 * Reuses expired objects in the order of their return and creates a copy when none is free.
 * PoolObject raises RevertPool on expiry, AddObject appends to the list, and Spawn takes from its
 * front.
 */
#include "core/PoolSystem.h"

#include "core/PoolEvent.h"
#include "core/PoolObject.h"
#include "engine/World.h"

engine::GameObject* PoolSystem::Spawn(const engine::Template& o, const glm::vec3& pos, const glm::quat& rot,
                                      engine::Transform* parent) {
  // An object destroyed by someone else while listed cannot be reused; drop it.
  while (!objectPool.empty() && !objectPool.front()) objectPool.erase(objectPool.begin());
  if (objectPool.empty()) {
    engine::GameObject* copy = engine::World::Instantiate(o, pos, rot, parent);
    // Gives the copy its timed return; a reused copy still carries this component.
    copy->AddComponent<PoolObject>();
    return copy;
  }
  engine::GameObject* reused = objectPool.front().Get();
  objectPool.erase(objectPool.begin());
  // Placed before activation, so that OnEnable code, which also restarts the countdown, sees the
  // new position.
  reused->transform()->SetPosition(pos);
  reused->transform()->SetRotation(rot);
  reused->SetActive(true);
  return reused;
}

void PoolSystem::AddObject(engine::GameObject* g) {
  objectPool.emplace_back(g);
}

void PoolSystem::OnEnable() {
  PoolEvent::RevertPool.Add(this, &PoolSystem::AddObject);
}

void PoolSystem::OnDisable() {
  PoolEvent::RevertPool.Remove(this, &PoolSystem::AddObject);
}
