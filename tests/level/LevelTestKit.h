#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"
#include "level/TowerPrefabData.h"
#include "support/TestSupport.h"

namespace leveltest {

/// One skin of a test floor: its name and the colours of its materials.
struct TestSkin {
  std::string name;
  std::vector<glm::vec4> colors;
};

/// A floor of height `height`: a visual root "Meshs" with one box per skin (each with its own shared
/// materials), "End Pos" above it, outside the root, and one slot per entry of `slots`, 1 unit apart along x.
inline engine::Template TestFloor(float height, std::vector<SlotType> slots,
                                  std::vector<TestSkin> skins = {{"A", {{0.5f, 0.5f, 0.5f, 1.0f}}}}) {
  return engine::Template("Test Floor", [height, slots, skins](engine::GameObject& root) {
    auto* tower = root.AddComponent<Tower>();
    engine::GameObject* meshs = root.scene()->CreateGameObject("Meshs", root.transform());
    tower->mesh = meshs->transform();
    for (const TestSkin& skin : skins) {
      engine::GameObject* object = root.scene()->CreateGameObject("Mesh " + skin.name, meshs->transform());
      auto* renderer = object->AddComponent<engine::MeshRenderer>();
      for (const glm::vec4& color : skin.colors) {
        auto material = std::make_shared<engine::Material>();
        material->color = color;
        renderer->sharedMaterials.push_back(material);
      }
      tower->meshDatas.push_back({skin.name, object, {}});
    }
    engine::GameObject* end = root.scene()->CreateGameObject("End Pos", root.transform());
    end->transform()->SetLocalPosition({0.0f, height, 0.0f});
    tower->endPos = end->transform();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      engine::GameObject* object = root.scene()->CreateGameObject("Slot", root.transform());
      object->transform()->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
      auto* slot = object->AddComponent<Slot>();
      slot->slotType = slots[i];
      slot->tower = tower;
      tower->slots.emplace_back(slot);
    }
  });
}

/// Family 0: template 0 of height 2 with a Friendly and an Enemy slot, template 1 of height 3 with one Enemy
/// slot. Family 1: the same heights with Friendly slots only.
inline std::shared_ptr<TowerPrefabData> TestCatalogue() {
  auto data = std::make_shared<TowerPrefabData>();
  data->towerGroups.push_back(
      {"Enemy",
       {TestFloor(2.0f, {SlotType::Friendly, SlotType::Enemy}), TestFloor(3.0f, {SlotType::Enemy})}});
  data->towerGroups.push_back(
      {"Player", {TestFloor(2.0f, {SlotType::Friendly}), TestFloor(3.0f, {SlotType::Friendly})}});
  return data;
}

/// A runtime with an empty scene, and the process-wide state reset before and after.
class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    testsupport::ResetProcessState();
    runtime.Scenes().CreateEmptyScene("Test");
  }
  ~LevelTest() override { testsupport::ResetProcessState(); }

  engine::Scene& scene() { return *runtime.Scenes().ActiveScene(); }

  /// A column at `x` whose records are (group, template) pairs, built with BuildFloors; inserts use family 1,
  /// template 0.
  TowerManager* MakeColumn(std::vector<std::pair<int, int>> records, float x = 0.0f) {
    engine::GameObject* object = scene().CreateGameObject("Column");
    object->transform()->SetPosition({x, 0.0f, 0.0f});
    auto* column = object->AddComponent<TowerManager>();
    column->towerPrefabData = catalogue;
    column->add_GroupID = 1;
    column->add_PrefabID = 0;
    for (const auto& [group, prefab] : records) column->towerDatas.push_back({group, prefab, {}});
    column->BuildFloors();
    return column;
  }

  static Tower* FloorAt(const TowerManager* column, int index) {
    return column->towerDatas[static_cast<std::size_t>(index)].tower.Get();
  }
  static float BaseY(const TowerManager* column, int index) {
    return FloorAt(column, index)->transform()->position().y;
  }

  engine::Runtime runtime;
  std::shared_ptr<TowerPrefabData> catalogue = TestCatalogue();
};

}  // namespace leveltest
