/*
 * Plays a scripted scene: a second camera flies in, the boss turns and pushes, the ragdoll bones
 * are thrown, and the game ends as lost. CreativeStart launches AnimationControl, the timeline
 * that starts each tween and waits before the next step. DeciderAndMove sends the camera to the
 * next entry of points, with the shared index current keeping its place between calls. Apart from
 * that scene, a won game makes the princess step aside and dance.
 */
#include "combat/Creative.h"

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Animator.h"
#include "engine/Easing.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

// Returns null for a missing object as well as for one without an animator, so callers test the
// result once.
engine::Animator* AnimatorOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInChildren<engine::Animator>() : nullptr;
}

void Trigger(Character* figure, const char* name) {
  if (figure != nullptr && figure->animator) figure->animator->SetTrigger(name);
}

}  // namespace

void Creative::OnEnable() {
  EventManager::GameOver.Add(this, &Creative::GameOver);
}

void Creative::OnDisable() {
  EventManager::GameOver.Remove(this, &Creative::GameOver);
}

void Creative::Start() {
  StartRoutine(StartAnimation());
}

void Creative::CreativeStart() {
  // AnimationControl leaves the flag set, so a repeated call does not start a second sequence on
  // top of the first.
  if (creativeActive) return;
  creativeActive = true;
  StartRoutine(AnimationControl());
}

engine::Routine Creative::StartAnimation() {
  Trigger(boss.Get(), "Creative");
  co_await engine::WaitForSeconds{3.0f};
  Trigger(boss.Get(), "Idle");
}

engine::Routine Creative::AnimationControl() {
  const engine::Camera* mainCamera = engine::Camera::main();
  engine::Transform* flying = creativeCamera ? creativeCamera->transform() : nullptr;
  if (flying != nullptr && mainCamera != nullptr) {
    // Taking over the main camera's pose before the creative camera is switched on keeps the view
    // from jumping.
    flying->SetPosition(mainCamera->transform()->position());
    flying->SetRotation(mainCamera->transform()->rotation());
  }
  if (creativeCamera) creativeCamera->gameObject()->SetActive(true);
  DeciderAndMove();
  co_await engine::WaitForSeconds{moveTime};

  if (boss) engine::Tweens::Rotate(boss->transform(), glm::vec3(0, 90, 0), 0.5f);
  co_await engine::WaitForSeconds{0.5f};

  // Read after the turn's wait, and kept so the boss can return to it after the push. From (5, 0,
  // 0) with forward (1, 0, 0), the step goes to (3.8, 0, 0).
  const glm::vec3 bossPosition = boss ? boss->transform()->position() : glm::vec3(0.0f);
  if (boss) {
    engine::Tweens::Move(boss->transform(), bossPosition - 1.2f * boss->transform()->forward(), 0.5f)
        .SetEase(engine::Ease::Linear);
  }
  Trigger(boss.Get(), "Push");
  DeciderAndMove();
  RagdollActive();
  co_await engine::WaitForSeconds{0.5f};

  if (boss) {
    engine::Tweens::Move(boss->transform(), bossPosition, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tweens::Rotate(boss->transform(), glm::vec3(0.0f), 0.5f);
  }
  Trigger(boss.Get(), "Idle");
  co_await engine::WaitForSeconds{0.5f};

  if (flying != nullptr && mainCamera != nullptr) {
    engine::Tweens::Move(flying, mainCamera->transform()->position(), moveTime);
  }
  co_await engine::WaitForSeconds{moveTime};

  if (creativeCamera) creativeCamera->gameObject()->SetActive(false);
  if (princess) engine::World::Destroy(princess.Get(), 3.0f);
  // This class hears its own event too, but its handler returns at once because win is false.
  EventManager::GameOver.Invoke(false);
}

void Creative::RagdollActive() {
  engine::Animator* animator = AnimatorOf(princess.Get());
  // An enabled animator would go on posing the bones, so it is switched off before physics takes
  // them over.
  if (animator != nullptr) animator->SetEnabled(false);
  const glm::vec3 push = princess ? princess->transform()->right() * kRagdollImpulse : glm::vec3(0.0f);
  for (const engine::Ref<engine::Rigidbody>& bone : ragdollRb) {
    if (!bone) continue;
    // A kinematic body ignores forces, so this has to come before the impulse.
    bone->isKinematic = false;
    bone->AddForce(push, engine::ForceMode::Impulse);
  }
}

void Creative::DeciderAndMove() {
  // Calls after the last point do nothing. An empty entry still advances the index, so it uses up
  // a turn without moving the camera.
  if (current >= static_cast<int>(points.size())) return;
  const engine::Transform* point = points[static_cast<std::size_t>(current)].Get();
  if (creativeCamera && point != nullptr) {
    engine::Tweens::Move(creativeCamera->transform(), point->position(), moveTime);
    engine::Tweens::Rotate(creativeCamera->transform(), point->eulerAngles(), moveTime);
  }
  ++current;
}

void Creative::GameOver(bool win) {
  if (!win || !princess) return;
  engine::Transform* t = princess->transform();
  // Detached with its world pose kept, so the former parent's movement no longer carries the
  // princess during the step aside.
  t->SetParent(nullptr, true);
  engine::Tweens::Move(t, t->position() + t->forward() - 1.7f * t->right(), 0.5f);
  engine::Animator* animator = AnimatorOf(princess.Get());
  if (animator != nullptr) animator->SetTrigger("Dance");
}
