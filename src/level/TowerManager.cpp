/*
 * Keeps a stack of floor objects in step with towerDatas, whose order runs from bottom to top.
 * Inserts and removals edit the records at once, then hang the floors above on a temporary parent
 * and slide that parent; animationFinish refuses a second indexed change until
 * DestroyAnimationParent hands the floors back. New floors come from BuildFloor, which leaves
 * stacking to its caller. Event handlers swap the skin and, on the finish column, start a routine
 * that checks the watched enemies frame by frame and raises GameOver once they are beaten.
 */
#include "level/TowerManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/Lock.h"
#include "core/EventManager.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"

namespace {

constexpr glm::vec4 kLockedShadow{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kOwnColors{0.0f};

glm::vec3 EndOf(const Tower* floor) {
  return floor->endPos ? floor->endPos->position() : floor->transform()->position();
}

}  // namespace

void TowerManager::OnEnable() {
  EventManager::StartGame.Add(this, &TowerManager::StartGame);
  EventManager::ChangeTowerMesh.Add(this, &TowerManager::ChangeTowerMesh);
  EventManager::GameOver.Add(this, &TowerManager::GameOver);
}

void TowerManager::OnDisable() {
  EventManager::StartGame.Remove(this, &TowerManager::StartGame);
  EventManager::ChangeTowerMesh.Remove(this, &TowerManager::ChangeTowerMesh);
  EventManager::GameOver.Remove(this, &TowerManager::GameOver);
}

void TowerManager::Start() {
  StartRoutine(f_ColumnStart());
}

engine::Routine TowerManager::f_ColumnStart() {
  co_await engine::NextFrame{};
  SetActiveAllSlot(SlotType::Block);
}

// Clears the record's floor first, so both failure paths leave it empty. The new floor sits at the
// column's local origin until the caller stacks it.
Tower* TowerManager::BuildFloor(TowerData& record) {
  record.tower = nullptr;
  const engine::Template* prefab =
      towerPrefabData ? towerPrefabData->GetPrefab(record.groupID, record.prefabID) : nullptr;
  if (prefab == nullptr) {
    engine::Debug::LogError(fmt::format("TowerManager \"{}\": no floor template for family {} index {}",
                                        name(), record.groupID, record.prefabID));
    return nullptr;
  }
  engine::GameObject* copy = gameObject()->scene()->Instantiate(*prefab, transform());
  copy->transform()->SetLocalPosition(glm::vec3(0.0f));
  auto* floor = copy->GetComponent<Tower>();
  if (floor == nullptr) {
    engine::Debug::LogError(
        fmt::format("TowerManager \"{}\": floor template \"{}\" has no Tower", name(), prefab->name()));
    engine::World::DestroyImmediate(copy);
    return nullptr;
  }
  record.tower = floor;
  floor->towerManager = this;
  floor->SetTowerMesh(currentTowerName);
  return floor;
}

void TowerManager::BuildFloors() {
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) engine::World::DestroyImmediate(child->gameObject());
  // Floors caught mid-animation hang under the animation parent; they are old floors too.
  if (animationParent) engine::World::DestroyImmediate(animationParent.Get());
  animationParent = nullptr;
  animationFinish = false;

  Tower* below = nullptr;
  for (TowerData& record : towerDatas) {
    Tower* floor = BuildFloor(record);
    // A record that cannot be built keeps its place in towerDatas, and the next floor stands on
    // the last one built, so no gap appears.
    if (floor == nullptr) continue;
    if (below != nullptr) floor->transform()->SetPosition(EndOf(below));
    below = floor;
  }
  SetAllTowerIndex();
}

void TowerManager::Create() {
  BuildFloors();
  EventManager::TowerManagerIsNextTower.Invoke(this);
}

// With `first` equal to the record count no floor is moved, but the empty parent is still made:
// its slide is what later clears animationFinish.
void TowerManager::GatherAbove(int first, const glm::vec3& at) {
  engine::GameObject* parent = gameObject()->scene()->CreateGameObject("Animation Parent");
  parent->transform()->SetPosition(at);
  animationParent = parent;
  for (std::size_t i = static_cast<std::size_t>(first); i < towerDatas.size(); ++i) {
    if (Tower* floor = towerDatas[i].tower.Get()) floor->transform()->SetParent(parent->transform(), true);
  }
}

Tower* TowerManager::AddTower(int index) {
  TowerData record{add_GroupID, add_PrefabID, nullptr};
  const int count = static_cast<int>(towerDatas.size());
  // With 4 records, indexes 1 to 3 pass, so an insert has a record both below and above it; the
  // top is left to the other AddTower.
  if (animationFinish || index < 1 || index > count - 1) {
    engine::Debug::Log(kRefusedLog);
    return nullptr;
  }
  if (!towerPrefabData || !towerPrefabData->HasPrefab(record.groupID, record.prefabID)) {
    engine::Debug::LogError(fmt::format("TowerManager \"{}\": no floor template for family {} index {}",
                                        name(), record.groupID, record.prefabID));
    return nullptr;
  }
  animationFinish = true;
  const auto at = towerDatas.begin() + index;
  towerDatas.insert(at, std::move(record));
  Tower* floor = BuildFloor(towerDatas[static_cast<std::size_t>(index)]);
  if (floor == nullptr) {
    towerDatas.erase(towerDatas.begin() + index);
    animationFinish = false;
    return nullptr;
  }
  const Tower* below = towerDatas[static_cast<std::size_t>(index) - 1].tower.Get();
  floor->transform()->SetPosition(below != nullptr ? EndOf(below) : transform()->position());
  floor->StartAnimation();

  // The parent starts at the new floor's base and ends at its top, so the floors above rise by
  // exactly its height: a base at 4 and an end at 6 lift them by 2.
  GatherAbove(index + 1, floor->transform()->position());
  engine::Ref<TowerManager> self(this);
  engine::Tweens::Move(animationParent->transform(), EndOf(floor), kShiftTime).OnComplete([self] {
    if (self) self->DestroyAnimationParent();
  });
  SetAllTowerIndex();
  return floor;
}

Tower* TowerManager::AddTower() {
  towerDatas.push_back(TowerData{add_GroupID, add_PrefabID, nullptr});
  Tower* floor = BuildFloor(towerDatas.back());
  if (floor == nullptr) {
    towerDatas.pop_back();
    return nullptr;
  }
  if (towerDatas.size() > 1) {
    if (const Tower* below = towerDatas[towerDatas.size() - 2].tower.Get())
      floor->transform()->SetPosition(EndOf(below));
  }
  floor->StartAnimation();
  SetAllTowerIndex();
  return floor;
}

void TowerManager::RemoveTower(int index) {
  const int count = static_cast<int>(towerDatas.size());
  if (animationFinish || index < 0 || index > count - 1) {
    engine::Debug::Log(kRefusedLog);
    return;
  }
  const auto at = towerDatas.begin() + index;
  if (Tower* floor = at->tower.Get()) {
    animationFinish = true;
    // The slide runs opposite to an insert, from the removed floor's top to its base. It ends
    // after 0.5 s, so the next change may begin while this floor is still shrinking for its 0.6 s.
    GatherAbove(index + 1, EndOf(floor));
    engine::Ref<TowerManager> self(this);
    engine::Tweens::Move(animationParent->transform(), floor->transform()->position(), kShiftTime)
        .OnComplete([self] {
          if (self) self->DestroyAnimationParent();
        });
    floor->RemoveAnimation();
  }
  // Erasing comes after GatherAbove, which counts index + 1 in the old numbering; erasing first
  // would leave the floor directly above behind.
  towerDatas.erase(at);
  SetAllTowerIndex();
}

void TowerManager::DestroyAnimationParent() {
  if (engine::GameObject* parent = animationParent.Get()) {
    std::vector<engine::Transform*> children = parent->transform()->children();
    // Floors must leave the parent before it is destroyed, or they would go with it.
    for (engine::Transform* child : children) child->SetParent(transform(), true);
    engine::World::Destroy(parent);
  }
  animationParent = nullptr;
  animationFinish = false;
}

void TowerManager::UpgradeTowerControl(Tower* tower) {
  StartRoutine(f_UpgradeTowerControl(tower));
}

// Takes a Ref because the routine sleeps between floors and `tower` may be destroyed meanwhile;
// the column's own position then serves for the pick-up.
engine::Routine TowerManager::f_UpgradeTowerControl(engine::Ref<Tower> tower) {
  for (std::size_t i = 0; i < towerUpgrades.size(); ++i) {
    const TowerUpgradeData data = towerUpgrades[i];
    // Upgrade 0 goes in at index 1 and upgrade 1 at index 2, so they stack in order on the bottom
    // floor.
    Tower* floor = AddTower(static_cast<int>(i) + 1);
    const glm::vec3 at = tower ? tower->transform()->position() : transform()->position();
    if (upgradePrefab) {
      engine::GameObject* pickUp =
          gameObject()->scene()->Instantiate(upgradePrefab, at, glm::quat(1, 0, 0, 0));
      if (auto* upgrade = pickUp->GetComponentInChildren<CharacterUpgrade>(true)) {
        upgrade->value = data.value;
        upgrade->upgradeType = data.upgradeType;
      }
    }
    if (data.lockTower && floor != nullptr && lockPrefab) {
      engine::GameObject* lockObject = gameObject()->scene()->Instantiate(lockPrefab, floor->transform());
      lockObject->transform()->SetLocalPosition(glm::vec3(0.0f));
      auto* lock = lockObject->GetComponentInChildren<Lock>(true);
      if (lock != nullptr && !floor->slots.empty())
        lock->SetLock(floor->slots.front().Get(), data.lockComplateStep);
    }
    // A wait shorter than the slide would find animationFinish still set, and the next AddTower
    // would be refused.
    co_await engine::WaitForSeconds{kUpgradeSpacing};
  }
}

void TowerManager::SetActiveAllSlot(SlotType type) {
  for (const TowerData& record : towerDatas) {
    const Tower* floor = record.tower.Get();
    if (floor == nullptr) continue;
    for (const engine::Ref<Slot>& slot : floor->slots) {
      if (slot) slot->slotType = type != SlotType::Null ? type : slot->startSlotType;
    }
  }
}

void TowerManager::SetAllTowerIndex() {
  for (std::size_t i = 0; i < towerDatas.size(); ++i) {
    if (Tower* floor = towerDatas[i].tower.Get()) floor->index = static_cast<int>(i);
  }
}

// Compares addresses, so a copy with equal fields gives -1, and a reference held across an insert
// or erase may no longer be valid.
int TowerManager::GetTowerDataIndex(const TowerData& data) const {
  for (std::size_t i = 0; i < towerDatas.size(); ++i) {
    if (&towerDatas[i] == &data) return static_cast<int>(i);
  }
  return -1;
}

void TowerManager::StartGame() {
  if (finishTower) StartRoutine(f_FinishWatch());
}

void TowerManager::GameOver(bool /*win*/) {
  levelOver_ = true;
}

// Stays false until the watch has its list; after that an empty list counts as beaten, so a finish
// column that finds no enemies goes on to win.
bool TowerManager::EnemiesBeaten() const {
  // A figure that is gone from the scene can no longer be fought, so it no longer holds the level open.
  return watching_ &&
         std::none_of(watchedEnemies_.begin(), watchedEnemies_.end(),
                      [](const engine::Ref<Character>& enemy) { return enemy && enemy->healt > 0; });
}

engine::Routine TowerManager::f_FinishWatch() {
  std::vector<engine::Ref<Character>> figures;
  // Figures are gathered now but sorted a frame later, so slotType values set in between count.
  // Figures that appear after this point are not watched.
  for (Character* figure : engine::World::FindObjectsOfType<Character>()) figures.emplace_back(figure);
  co_await engine::NextFrame{};
  watchedEnemies_.clear();
  for (const engine::Ref<Character>& figure : figures) {
    if (figure && figure->slotType == SlotType::Enemy) watchedEnemies_.push_back(figure);
  }
  watching_ = true;
  while (!EnemiesBeaten()) co_await engine::NextFrame{};
  // The extra frame gives another GameOver time to set levelOver_ before the check.
  co_await engine::NextFrame{};
  // A development key may have ended the level meanwhile; it ends once.
  if (!levelOver_) EventManager::GameOver.Invoke(true);
}

void TowerManager::ShowSkin(const std::string& towerName) {
  currentTowerName = towerName;
  for (const TowerData& record : towerDatas) {
    if (Tower* floor = record.tower.Get()) floor->SetTowerMesh(towerName);
  }
}

void TowerManager::ApplyShadow(bool locked) {
  for (const TowerData& record : towerDatas) {
    if (Tower* floor = record.tower.Get()) floor->SetTowerShadow(locked ? kLockedShadow : kOwnColors);
  }
}

void TowerManager::ChangeTowerMesh(std::string towerName, float duration, bool locked) {
  // A newer skin change replaces one still running, so the last request is the one that stays.
  engine::Tweens::KillAll(transform());
  if (duration <= 0.0f) {
    ShowSkin(towerName);
    // Stopping a running change can leave the column part-way down, so its height is put back to 0
    // here.
    glm::vec3 local = transform()->localPosition();
    local.y = 0.0f;
    transform()->SetLocalPosition(local);
    ApplyShadow(locked);
    return;
  }
  engine::Ref<TowerManager> self(this);
  // Skin and shadow change at the lowest point, between two moves of `duration` each: 0.5 gives 1
  // second in all. The return move is on the same transform, so a newer request's KillAll reaches
  // it too.
  engine::Tweens::LocalMoveY(transform(), kSinkDepth, duration)
      .OnComplete([self, towerName, duration, locked] {
        if (!self) return;
        self->ShowSkin(towerName);
        engine::Tweens::LocalMoveY(self->transform(), 0.0f, duration);
        self->ApplyShadow(locked);
      });
}
