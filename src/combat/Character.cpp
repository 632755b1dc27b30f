/*
 * Runs a figure through a level: events switch it between its start, take and place states, and
 * fights end in a return to its slot or a ragdoll fall. The slot type it woke with tells the hero
 * from the others even while a fight has blocked its current type. After a won fight the hero
 * returns first, and only then may take over the beaten tower's column, which rebuilds that column
 * and picks the next enemy tower.
 */
#include "combat/Character.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>

#include "combat/Character_Place.h"
#include "combat/Character_Start.h"
#include "combat/Character_Take.h"
#include "core/BrenvikFunction.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "engine/Debug.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/LevelManager.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

// The starting type is saved here because `slotType` changes during play; f_ReturnFirstPos
// restores it from this copy.
void Character::Awake() {
  cam = engine::Camera::main();
  startSlotType = slotType;
  if (animator) animator->SetBool("Player", startSlotType == SlotType::Friendly);
}

void Character::Start() {
  objName = name();
  SetState(std::make_unique<Character_Start>(this));
}

void Character::OnEnable() {
  EventManager::SetVariable.Add(this, &Character::SetVariable);
  EventManager::CharacterPlace.Add(this, &Character::CharacterPlace);
  EventManager::CharacterTake.Add(this, &Character::CharacterTake);
  EventManager::GameOver.Add(this, &Character::GameOver);
  EventManager::PlayGame.Add(this, &Character::PlayGame);
}

void Character::OnDisable() {
  EventManager::SetVariable.Remove(this, &Character::SetVariable);
  EventManager::CharacterPlace.Remove(this, &Character::CharacterPlace);
  EventManager::CharacterTake.Remove(this, &Character::CharacterTake);
  EventManager::GameOver.Remove(this, &Character::GameOver);
  EventManager::PlayGame.Remove(this, &Character::PlayGame);
}

// A blocked hero ignores the press, so it can't be picked up from the moment Arena blocks it until
// its type is restored.
void Character::OnPointerDown() {
  if (slotType == SlotType::Friendly) EventManager::CharacterTake.Invoke(this);
}

void Character::SetVariable(GameManager* gm) {
  StartRoutine(f_SetColor(gm));
}

// The manager is held as a reference because the routine resumes after the caller has returned.
engine::Routine Character::f_SetColor(engine::Ref<GameManager> gm) {
  // The level manager picks the colour on the same event; the end of the frame comes after every handler.
  co_await engine::WaitForEndOfFrame{};
  if (slotType != SlotType::Enemy || !healtText) co_return;
  LevelManager* level =
      gm && gm->levelManager ? gm->levelManager.Get() : engine::World::FindObjectOfType<LevelManager>();
  if (level != nullptr) healtText->color = level->GetCurrentEnemyColor();
}

// The event reaches every listening character, so each one compares the argument with itself;
// without the test all of them would change state.
void Character::CharacterPlace(Character* c) {
  if (c == this) SetState(std::make_unique<Character_Place>(this));
}

void Character::CharacterTake(Character* c) {
  if (c == this) SetState(std::make_unique<Character_Take>(this));
}

void Character::GameOver(bool win) {
  // Tests the starting type, since the current one may be Block when the level ends.
  if (startSlotType != SlotType::Friendly) return;
  // However the level ended, the hero is not picked up again; held at that moment, it goes back to its slot
  // rather than on to another fight that could end the level a second time.
  if (boxCollider) boxCollider->SetEnabled(false);
  if (dynamic_cast<const Character_Take*>(currentState.get()) != nullptr) {
    lastSlot = currentSlot;
    EventManager::CharacterPlace.Invoke(this);
  }
  if (!win) return;
  if (animator) animator->SetTrigger("Dance");
  if (confetti) engine::World::Instantiate(confetti, position(), glm::quat(1, 0, 0, 0), nullptr);
}

void Character::PlayGame() {
  playerDontMove = true;
}

void Character::VictoryEnemy() {
  if (animator) animator->SetTrigger("VictoryLoop");
}

void Character::Push() {
  if (animator) animator->SetTrigger("Push");
}

void Character::WinFight() {
  if (animator) animator->SetTrigger("Idle");
  StartRoutine(f_ReturnFirstPos());
}

// Detaching, moving the figure, then attaching again turns the old world pose into a local offset,
// which the tweens shrink to zero. The model ends turned 180 degrees about the vertical axis.
engine::Routine Character::f_ReturnFirstPos() {
  // Model and label stay where the fight left them while the figure jumps back, then glide onto it.
  if (mesh) mesh->SetParent(nullptr, true);
  if (canvas) canvas->SetParent(nullptr, true);
  if (currentSlot) SetPosition(currentSlot->transform()->position());
  if (mesh) {
    mesh->SetParent(transform(), true);
    engine::Tweens::LocalMove(mesh.Get(), glm::vec3(0.0f), kReturnTime);
    engine::Tweens::LocalRotate(mesh.Get(), glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)),
                                kReturnTime);
  }
  if (canvas) {
    canvas->SetParent(transform(), true);
    engine::Tweens::LocalMove(canvas.Get(), glm::vec3(0.0f), kReturnTime);
  }
  // The type comes back one frame later, while the glide may still be running; this lifts the
  // block set by the fight.
  co_await engine::NextFrame{};
  slotType = startSlotType;
  if (slotType == SlotType::Friendly) TowerControl();
}

// Takes over the column of the beaten tower when it has at most 3 records: with 4 nothing happens,
// with 3 the camera moves on and the column becomes the hero's. The order matters throughout, as
// the old tower is blocked before `myTower` is replaced.
void Character::TowerControl() {
  Tower* fought = killTower.Get();
  TowerManager* column = fought != nullptr ? fought->towerManager.Get() : nullptr;
  if (column == nullptr || column->towerDatas.size() > 3) return;
  EventManager::CameraMoveNextPoint.Invoke();
  if (myTower) myTower->SetActiveAllSlot(SlotType::Block);
  // Erasing invalidates the iterator, so the loop stops at once. The beaten column must leave the
  // list before the nearest is sought, or it could be chosen again.
  for (auto it = enemyTowers.begin(); it != enemyTowers.end(); ++it) {
    if (*it == currentEnemyTower) {
      enemyTowers.erase(it);
      break;
    }
  }
  currentEnemyTower = enemyTowers.empty() ? nullptr : NearEnemyTower();
  if (currentEnemyTower) currentEnemyTower->SetActiveAllSlot(SlotType::Null);
  myTower = column;
  // Off the column before its floors are destroyed by the rebuild.
  transform()->SetParent(nullptr, true);
  // The records change group before Create runs, so the rebuild works from records that already
  // belong to the player.
  for (TowerData& record : column->towerDatas) record.groupID = TowerPrefabData::kPlayerGroup;
  EventManager::CharacterTake.Invoke(this);
  column->Create();
  EventManager::CharacterPlace.Invoke(this);
  // A column of a single record has no second floor to put its upgrade floors under.
  if (column->towerDatas.size() >= 2) column->UpgradeTowerControl(column->towerDatas[1].tower.Get());
}

// Compares straight-line distances and keeps the earlier tower on a tie: 4, 2, 2 picks the second.
// Null when the list holds no live tower.
TowerManager* Character::NearEnemyTower() const {
  TowerManager* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& tower : enemyTowers) {
    if (!tower) continue;
    const float distance = glm::distance(tower->transform()->position(), position());
    if (nearest == nullptr || distance < best) {
      nearest = tower.Get();
      best = distance;
    }
  }
  return nearest;
}

// After turning, the model is centred on the figure again with its height kept: local (0.3, 1,
// 0.2) becomes (0, 1, 0).
void Character::CharacterLookAt(engine::Transform* t) {
  if (!mesh || t == nullptr) return;
  mesh->LookAt(t->position());
  const glm::vec3 local = mesh->localPosition();
  mesh->SetLocalPosition({0.0f, local.y, 0.0f});
}

void Character::WriteHealt() {
  WriteHealt(healt);
}

// Shows `value` without touching `healt`. The float conversion is exact up to 16,777,216; above
// that, neighbouring values can show the same.
void Character::WriteHealt(int value) {
  if (healtText) healtText->text = BrenvikFunction::ScoreShow(static_cast<float>(value));
}

// The flag makes later calls do nothing, so the push, the slot release and the delayed destruction
// happen once.
void Character::Fall() {
  if (fall) return;
  fall = true;
  if (boxCollider) boxCollider->SetEnabled(false);
  if (healtText) healtText->gameObject()->SetActive(false);
  if (mesh) mesh->SetParent(nullptr, true);
  // The animator stops before the bones are released; otherwise it would keep posing them against
  // the physics.
  if (animator) animator->SetEnabled(false);
  for (const auto& bone : ragdollRigidbodys) {
    if (!bone) continue;
    bone->isKinematic = false;
    // Bones wait switched off while they are kinematic; they start before the next fixed step.
    bone->SetEnabled(true);
  }
  // The push goes to the first bone alone and against the model's facing, so the body falls
  // backwards.
  if (!ragdollRigidbodys.empty() && ragdollRigidbodys[0] && mesh)
    ragdollRigidbodys[0]->AddForce(mesh->forward() * -kFallPush, engine::ForceMode::Impulse);
  if (currentSlot) currentSlot->DisConnectSlot(this);
  engine::World::Destroy(gameObject(), kFallDestroyDelay);
  // The model was detached above, so destroying the figure no longer takes it along.
  if (mesh) engine::World::Destroy(mesh->gameObject(), kFallDestroyDelay);
}
