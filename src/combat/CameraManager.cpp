/*
 * Turns camera events into tweens. Both handlers go through one shared move routine and differ in
 * the completion they pass: a list move advances the index, a manual one leaves it alone, and both
 * then announce the end.
 */
#include "combat/CameraManager.h"

#include "core/EventManager.h"
#include "engine/Debug.h"
#include "engine/Easing.h"
#include "engine/Tween.h"

void CameraManager::OnEnable() {
  EventManager::CameraMoveNextPoint.Add(this, &CameraManager::DeciderAndMove);
  EventManager::CameraMoveManuelPos.Add(this, &CameraManager::MoveManuelPos);
}

void CameraManager::OnDisable() {
  EventManager::CameraMoveNextPoint.Remove(this, &CameraManager::DeciderAndMove);
  EventManager::CameraMoveManuelPos.Remove(this, &CameraManager::MoveManuelPos);
}

// The viewpoints must be collected before the first move, which reads the list. Entries already in
// it come before the children.
void CameraManager::Start() {
  cam = GetComponent<engine::Camera>();
  if (pointParent) {
    for (engine::Transform* child : pointParent->children()) points.emplace_back(child);
  }
  if (playOnStart) DeciderAndMove();
}

// The index advances only on completion, so a request during a move aims at the same viewpoint
// again. An empty entry starts no move and leaves the index where it is.
void CameraManager::DeciderAndMove() {
  if (current >= static_cast<int>(points.size())) return;
  engine::Transform* point = points[static_cast<std::size_t>(current)].Get();
  if (point != nullptr) MoveTo(point, true, &CameraManager::MoveComplete);
}

void CameraManager::MoveComplete() {
  ++current;
  EventManager::CameraMoveCompleted.Invoke();
}

void CameraManager::MoveManuelPos(engine::Transform* t) {
  if (t != nullptr) MoveTo(t, false, &CameraManager::ManuelMoveComplete);
}

void CameraManager::ManuelMoveComplete() {
  engine::Debug::Log(kManuelMoveLog);
  EventManager::CameraMoveCompleted.Invoke();
}

bool CameraManager::MoveTo(engine::Transform* target, bool listEase, void (CameraManager::*complete)()) {
  engine::Transform* camera = transform();
  const glm::vec3 position = target->position();
  const glm::quat rotation = target->rotation();
  // The tween may finish after this object is gone, so the callback tests a reference rather than
  // using a bare `this`.
  engine::Ref<CameraManager> self = this;
  auto done = [self, complete] {
    if (self) (self.Get()->*complete)();
  };
  if (posMove && rotMove) {
    engine::Tween move = engine::Tweens::Move(camera, position, moveTime);
    if (listEase) move.SetEase(moveType);
    // Only the position tween reports the end; both last `moveTime`, and a second callback would
    // advance the index twice.
    move.OnComplete(done);
    engine::Tweens::Rotate(camera, rotation, moveTime);
  } else if (posMove) {
    engine::Tweens::Move(camera, position, moveTime).OnComplete(done);
  } else if (rotMove) {
    engine::Tweens::Rotate(camera, rotation, moveTime).OnComplete(done);
  } else {
    // No tween was started, so `complete` is not called.
    return false;
  }
  return true;
}

CameraManagerState::CameraManagerState(CameraManager* owner) : State(owner->gameObject()), manager(owner) {}
