#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/Character.h"
#include "combat/FightManager.h"
#include "content/CombatBuilder.h"
#include "content/FigureTemplates.h"
#include "content/PickupTemplates.h"
#include "core/EventManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/Haptics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"
#include "level/TowerPrefabData.h"
#include "support/TestSupport.h"

namespace combat_test {

/// The fixture's floor templates, by template index. Every floor is 2 high; slot 0 is the hero's side.
enum FloorKind : int {
  kPlain = 0,   ///< one Friendly slot at x 0
  kSingle = 1,  ///< a Friendly slot at x -1.5 facing an Enemy slot at x 1
  kDouble = 2,  ///< a Friendly slot at x -1.5 facing Enemy slots at x 0.5 and 1.5
  kTwice = 3,   ///< like kSingle, with the Enemy slot listed twice among the faced slots
};
inline constexpr float kFloorHeight = 2.0f;
/// Fall points lie this far beyond their slot along x (towards -x for the hero's side).
inline constexpr float kFallOffset = 2.0f;

inline Slot* AddSlot(engine::GameObject& floor, Tower& tower, SlotType type, float x) {
  engine::GameObject* object = floor.scene()->CreateGameObject("Slot", floor.transform());
  object->transform()->SetLocalPosition({x, 0, 0});
  auto* slot = object->AddComponent<Slot>();
  slot->slotType = type;
  slot->tower = &tower;
  engine::GameObject* fall = floor.scene()->CreateGameObject("Fall Point", object->transform());
  fall->transform()->SetLocalPosition({type == SlotType::Friendly ? -kFallOffset : kFallOffset, 0, 0});
  slot->fallPoint = fall->transform();
  tower.slots.emplace_back(slot);
  return slot;
}

inline void BuildFloor(engine::GameObject& root, FloorKind kind) {
  auto* tower = root.AddComponent<Tower>();
  tower->mesh = root.scene()->CreateGameObject("Mesh", root.transform())->transform();
  engine::GameObject* end = root.scene()->CreateGameObject("End Pos", root.transform());
  end->transform()->SetLocalPosition({0, kFloorHeight, 0});
  tower->endPos = end->transform();
  Slot* hero = AddSlot(root, *tower, SlotType::Friendly, kind == kPlain ? 0.0f : -1.5f);
  if (kind == kSingle || kind == kTwice) {
    Slot* enemy = AddSlot(root, *tower, SlotType::Enemy, 1.0f);
    hero->enemySlots = {enemy};
    if (kind == kTwice) hero->enemySlots.emplace_back(enemy);
  } else if (kind == kDouble) {
    hero->enemySlots = {AddSlot(root, *tower, SlotType::Enemy, 0.5f),
                        AddSlot(root, *tower, SlotType::Enemy, 1.5f)};
  }
}

/// Family 0 (enemies) and family 1 (the hero's) with the same four templates.
inline std::shared_ptr<TowerPrefabData> FixtureCatalogue() {
  auto data = std::make_shared<TowerPrefabData>();
  for (const char* family : {"Enemy", "Player"}) {
    TowerPrefabData::TowerGroup group{family, {}};
    for (FloorKind kind : {kPlain, kSingle, kDouble, kTwice})
      group.towerPrefab.emplace_back("Floor", [kind](engine::GameObject& root) { BuildFloor(root, kind); });
    data->towerGroups.push_back(std::move(group));
  }
  return data;
}

/// Records the raises of the events the tests look at, in order, by name.
class EventLog {
 public:
  EventLog() {
    EventManager::GameOver.Add(
        this, [this](bool win) { names.push_back(win ? "GameOver(true)" : "GameOver(false)"); });
    Record(EventManager::FightManagerCompleted, "FightManagerCompleted");
    Record(EventManager::LockFightWinAdd, "LockFightWinAdd");
    Record(EventManager::CameraMoveNextPoint, "CameraMoveNextPoint");
    Record(EventManager::CameraMoveCompleted, "CameraMoveCompleted");
    Record(EventManager::UpgradeManagerComplate, "UpgradeManagerComplate");
    EventManager::CharacterTake.Add(this, [this](Character*) { names.push_back("CharacterTake"); });
    EventManager::CharacterPlace.Add(this, [this](Character*) { names.push_back("CharacterPlace"); });
    EventManager::TowerManagerIsNextTower.Add(
        this, [this](TowerManager*) { names.push_back("TowerManagerIsNextTower"); });
    EventManager::SetChest.Add(
        this, [this](int coin) { names.push_back("SetChest(" + std::to_string(coin) + ")"); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& raised : names) n += raised == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> names;

 private:
  void Record(engine::Event<>& event, std::string name) {
    event.Add(this, [this, name] { names.push_back(name); });
  }
};

/// A scene with a main camera straight in front of the play field, the movement surface, the fight manager
/// and columns built from the fixture's floors; input helpers drive the pointer frame by frame.
class CombatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    events = std::make_unique<EventLog>();
    scene = &runtime.Scenes().CreateEmptyScene("Combat");
    engine::GameObject* camera = scene->CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({4, 4, -22});
    camera->AddComponent<engine::Camera>();
    engine::GameObject* surface = scene->CreateGameObject("Movement Surface");
    surface->layer = content::kMovementLayer;
    auto* box = surface->AddComponent<engine::BoxCollider>();
    box->size = {2000, 2000, 0.1f};
    surface->transform()->SetPosition({0, 0, content::kMovementSurfaceZ + 0.05f});
    fightManager = scene->CreateGameObject("Fight Manager")->AddComponent<FightManager>();
  }
  void TearDown() override { testsupport::ResetProcessState(); }

  /// A column at x of the given floors (family 0), built at once.
  TowerManager* AddColumn(float x, const std::vector<FloorKind>& floors, int group = 0) {
    engine::Scene::BuildScope scope(*scene);
    engine::GameObject* object = scene->CreateGameObject("Column");
    object->transform()->SetPosition({x, 0, 0});
    auto* column = object->AddComponent<TowerManager>();
    column->towerPrefabData = catalogue;
    column->add_GroupID = TowerPrefabData::kPlayerGroup;
    column->add_PrefabID = kPlain;
    column->upgradePrefab = content::UpgradePickupTemplate();
    column->lockPrefab = content::LockTemplate();
    for (FloorKind kind : floors) column->towerDatas.push_back({group, kind, {}});
    column->BuildFloors();
    return column;
  }
  static Slot* SlotAt(TowerManager* column, int floor, int slot = 0) {
    return column->towerDatas.at(static_cast<std::size_t>(floor))
        .tower->slots.at(static_cast<std::size_t>(slot))
        .Get();
  }
  /// A figure of `kind` standing on `slot` (it attaches when the scene starts).
  Character* AddFigure(content::FigureKind kind, int healt, Slot* slot) {
    engine::GameObject* object = engine::World::Instantiate(content::FigureTemplate(kind, healt),
                                                            slot->transform()->position(), {1, 0, 0, 0});
    return object->GetComponent<Character>();
  }

  /// Runs the first frames (figures attach, columns close, the hero's columns open) and starts play.
  void Begin() {
    runtime.StepFrames(4);
    EventManager::PlayGame.Invoke();
  }

  void PointerFrame(bool down, bool held, bool up, glm::vec2 position) {
    engine::InputState& input = runtime.Input();
    input.pointerHeld = held;
    if (down)
      input.PointerPress(position);
    else
      input.PointerMove(position);
    if (up) input.PointerRelease(position);
    runtime.StepFrame();
  }
  static glm::vec2 ScreenOf(glm::vec3 world) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  /// Presses the pointer over the middle of the figure's body.
  void Press(const Character* figure) {
    PointerFrame(true, true, false, ScreenOf(figure->position() + glm::vec3(0, 1, 0)));
  }
  /// Moves the held pointer so the dragged figure is at `at`, then releases it there.
  void Release(glm::vec3 at) {
    PointerFrame(false, true, false, content::DragPointer({at.x, at.y}));
    PointerFrame(false, false, true, content::DragPointer({at.x, at.y}));
  }
  /// Picks the hero up and lets it go over `slot`.
  void DropOn(const Character* hero, const Slot* slot) {
    Press(hero);
    Release(slot->transform()->position());
  }
  /// Frames until `done` holds, at most `limit`; returns the frames run.
  int StepUntil(const std::function<bool()>& done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      runtime.StepFrame();
      ++frames;
    }
    return frames;
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  FightManager* fightManager = nullptr;
  std::unique_ptr<EventLog> events;
  std::shared_ptr<TowerPrefabData> catalogue = FixtureCatalogue();
};

}  // namespace combat_test
