#include "combat/Chest.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Tween.h"

void Chest::Start() {
  EventManager::SetChest.Invoke(coin);
}

void Chest::Update() {
  if (!character || !character->fall) return;
  character = nullptr;
  // Off the figure, so the chest outlives the body destroyed after its fall.
  transform()->SetParent(nullptr, true);
  SetActive(true);
}

void Chest::SetActive(bool value) {
  opened = value;
  if (fx) fx->SetActive(value);
  if (!hinge) return;
  const float angle = value ? kOpenAngle : 0.0f;
  engine::Tweens::LocalRotate(hinge.Get(), glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0)), kLidTime);
}
