/*
 * Puts the fighting side of a level onto columns that are already built. The shape of the level
 * file is first checked against the built columns, because everything after that walks both with
 * the same column and floor indices. Camera, fight manager and movement surface are created next,
 * then each floor's figures or pick-up are placed on its slots, and what was created is collected
 * in the returned CombatScene. DragPointer stands apart and depends only on the current main
 * camera.
 */
#include "content/CombatBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/Chest.h"
#include "combat/FightManager.h"
#include "content/FigureTemplates.h"
#include "content/PickupTemplates.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace content {

namespace {

// glm takes w first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1, 0, 0, 0};
/// Seconds of every camera move.
constexpr float kCameraMoveTime = 1.0f;
/// Room kept above the tallest column for the floors it gains in play.
constexpr float kGrowthRoom = 6.0f;
/// Room kept around what a viewpoint frames.
constexpr float kFrameMargin = 1.5f;
// Viewpoints frame their columns for a landscape screen; a narrower one widens the camera's field instead,
// so a window resized after the scene was built still shows every column of the frame.
constexpr float kFrameAspect = 16.0f / 9.0f;

std::string Where(int column, int floor) {
  return ColumnName(column) + ", floor " + std::to_string(floor);
}

Slot* SlotFor(const std::vector<engine::Ref<Slot>>& slots, std::size_t at, int column, int floor,
              const char* what) {
  // Covers both a slot list that is too short and an entry that refers to nothing, so callers can
  // use the returned pointer without a test of their own.
  if (at >= slots.size() || !slots[at])
    throw LevelFileError("level scene: " + Where(column, floor) + " has no slot for " + what);
  return slots[at].Get();
}

float ColumnX(const BuiltColumn& column) {
  return column.towerManager->transform()->position().x;
}

// Top of a column: the end point of its highest floor.
float ColumnTop(const BuiltColumn& column) {
  // Starting from the column's own height gives a usable result for a column with no floors or
  // without end points.
  float top = column.towerManager->transform()->position().y;
  for (const BuiltFloor& floor : column.floors) {
    if (floor.tower && floor.tower->endPos) top = std::max(top, floor.tower->endPos->position().y);
  }
  return top;
}

// Columns in the order the hero takes them: its own, then always the nearest one left.
std::vector<int> VisitOrder(const BuiltTowers& towers) {
  std::vector<int> order{towers.playerColumn};
  std::vector<int> left;
  for (int i = 0; i < static_cast<int>(towers.columns.size()); ++i) {
    if (i != towers.playerColumn) left.push_back(i);
  }
  // Each step measures from the column visited last, not from the hero's. With the hero at x = 0
  // and others at 10, -4 and -8 the order is 0, -4, -8, 10. On equal distances min_element returns
  // the first, which is the lower column index because erasing keeps the list sorted.
  while (!left.empty()) {
    const float from = ColumnX(towers.columns[static_cast<std::size_t>(order.back())]);
    auto nearest = std::min_element(left.begin(), left.end(), [&](int a, int b) {
      return std::abs(ColumnX(towers.columns[static_cast<std::size_t>(a)]) - from) <
             std::abs(ColumnX(towers.columns[static_cast<std::size_t>(b)]) - from);
    });
    order.push_back(*nearest);
    left.erase(nearest);
  }
  return order;
}

// A camera position straight in front of the span [left, right] x [0, top], looking along +z.
glm::vec3 FramePosition(float left, float right, float top) {
  // Half of a 60 degree vertical field. BuildCamera sets only fitAspect on its camera, so a change
  // to the camera's field would have to be matched here.
  const float halfFov = glm::radians(60.0f) / 2.0f;
  const float halfHeight = top / 2.0f + kFrameMargin;
  const float halfWidth = (right - left + kFloorWidth) / 2.0f + kFrameMargin;
  // The larger distance wins, so that both height and width fit. With top = 20 the half height is
  // 11.5 and needs 11.5 / tan(30°), about 19.9; at that distance a half width of up to 11.5 * 16 /
  // 9, about 20.4, is visible, and a wider span pushes the camera further back.
  const float distance =
      std::max(halfHeight / std::tan(halfFov), halfWidth / (std::tan(halfFov) * kFrameAspect));
  return {(left + right) / 2.0f, top / 2.0f, -distance};
}

engine::GameObject* Viewpoint(engine::Scene& scene, const std::string& name, glm::vec3 position,
                              engine::Transform* parent) {
  engine::GameObject* point = scene.CreateGameObject(name, parent);
  point->transform()->SetPosition(position);
  return point;
}

CameraManager* BuildCamera(engine::Scene& scene, const BuiltTowers& towers) {
  const std::vector<int> order = VisitOrder(towers);
  float top = 0.0f;
  for (const BuiltColumn& column : towers.columns) top = std::max(top, ColumnTop(column));
  // All column viewpoints share this one height, so the camera's aim does not rise and fall as it
  // moves between columns of different heights.
  top += kGrowthRoom;

  engine::GameObject* points = scene.CreateGameObject("Camera Points");
  for (std::size_t k = 0; k < order.size(); ++k) {
    // Point k frames the k-th column of the visit order together with the next one, so the hero's
    // coming target is in view. The last point has no next column and frames its own alone. With
    // three columns the points show the first and second, the second and third, then the third.
    const float a = ColumnX(towers.columns[static_cast<std::size_t>(order[k])]);
    const float b =
        k + 1 < order.size() ? ColumnX(towers.columns[static_cast<std::size_t>(order[k + 1])]) : a;
    // The next column can lie on either side, so the two positions are sorted into left and right
    // here.
    Viewpoint(scene, "Point " + std::to_string(k), FramePosition(std::min(a, b), std::max(a, b), top),
              points->transform());
  }
  const float heroX = ColumnX(towers.columns[static_cast<std::size_t>(towers.playerColumn)]);
  // The shop view takes in the hero's column alone and a lower top, which aims the camera lower
  // than the column viewpoints do.
  engine::GameObject* shop =
      Viewpoint(scene, "Shop Point", FramePosition(heroX, heroX, top * 0.75f), nullptr);

  engine::GameObject* object = scene.CreateGameObject("Main Camera");
  object->tag = "MainCamera";
  // The visit order holds at least the hero's column, so a first child exists. The camera stands
  // on it from the beginning.
  object->transform()->SetPosition(points->transform()->GetChild(0)->position());
  object->AddComponent<engine::Camera>()->fitAspect = kFrameAspect;
  auto* sky = object->AddComponent<engine::Skybox>();
  sky->material = std::make_shared<engine::Material>();
  sky->material->name = "Sky";
  sky->material->SetColor("_TopColor", {0.45f, 0.7f, 1.0f, 1.0f});
  sky->material->SetColor("_BottomColor", {0.9f, 0.95f, 1.0f, 1.0f});
  auto* manager = object->AddComponent<CameraManager>();
  manager->moveType = engine::Ease::InOutSine;
  manager->moveTime = kCameraMoveTime;
  manager->playOnStart = true;
  manager->pointParent = points->transform();
  manager->shopPoint = shop->transform();
  return manager;
}

engine::GameObject* BuildMovementSurface(engine::Scene& scene) {
  engine::GameObject* surface = scene.CreateGameObject("Movement Surface");
  surface->layer = kMovementLayer;
  auto* box = surface->AddComponent<engine::BoxCollider>();
  box->size = {2000.0f, 2000.0f, 0.1f};
  // The box is centred on its transform, so it is moved back by half its depth: a centre at 4.05
  // puts the front face at exactly 4.0.
  surface->transform()->SetPosition({0.0f, 0.0f, kMovementSurfaceZ + box->size.z / 2.0f});
  return surface;
}

Character* PlaceFigure(engine::Scene& scene, const LevelFigure& figure, Slot* slot, const BuiltTowers& towers,
                       CombatScene& placed) {
  engine::GameObject* object =
      scene.Instantiate(FigureTemplate(figure.kind, figure.healt, towers.enemyMaterial),
                        slot->transform()->position(), kNoRotation);
  auto* character = object->GetComponent<Character>();
  if (figure.chestCoin) {
    engine::GameObject* box = scene.Instantiate(
        ChestTemplate(*figure.chestCoin), object->transform()->position(), kNoRotation, object->transform());
    // The chest is a child of the figure and moves along with it. The negative z brings it towards
    // the camera, which looks along +z, so it is not hidden behind the figure.
    box->transform()->SetLocalPosition({0.0f, 0.0f, -0.6f});
    auto* chest = box->GetComponent<Chest>();
    // Ties the chest to the figure that carries it.
    chest->character = character;
    placed.chests.emplace_back(chest);
  }
  return character;
}

void PlaceFloor(engine::Scene& scene, const LevelFloor& floor, const BuiltFloor& built, int column, int index,
                const BuiltTowers& towers, CombatScene& placed) {
  switch (floor.cell) {
    // The hero and pick-ups stand on the first friendly slot of a floor, enemies on the enemy
    // slots.
    case CellKind::Player:
      placed.hero = PlaceFigure(scene, floor.figures.at(0),
                                SlotFor(built.friendlySlots, 0, column, index, "the hero"), towers, placed);
      break;
    case CellKind::Enemy:
    case CellKind::Boss:
      // Figure j of the cell takes enemy slot j, so a floor needs at least as many enemy slots as
      // its cell has figures; otherwise SlotFor throws.
      for (std::size_t j = 0; j < floor.figures.size(); ++j)
        placed.enemies.emplace_back(PlaceFigure(scene, floor.figures[j],
                                                SlotFor(built.enemySlots, j, column, index, "an enemy"),
                                                towers, placed));
      break;
    case CellKind::Upgrade: {
      Slot* slot = SlotFor(built.friendlySlots, 0, column, index, "a pick-up");
      engine::GameObject* object =
          scene.Instantiate(UpgradePickupTemplate(), slot->transform()->position(), kNoRotation);
      auto* upgrade = object->GetComponent<CharacterUpgrade>();
      upgrade->value = floor.upgrade.value;
      // The cast carries the number over unchanged, so the level file's enum and the global
      // UpgradeType must keep the same values for the same kinds.
      upgrade->upgradeType = static_cast<::UpgradeType>(floor.upgrade.upgradeType);
      placed.pickups.emplace_back(upgrade);
      break;
    }
    case CellKind::Empty:
      break;
  }
}

void CheckShape(const LevelFile& level, const BuiltTowers& towers) {
  bool matches = level.columns.size() == towers.columns.size() && towers.playerColumn >= 0 &&
                 towers.playerColumn < static_cast<int>(towers.columns.size());
  // The loop stops at the first mismatch, and the equal column counts established above keep both
  // indices in range.
  for (std::size_t i = 0; matches && i < level.columns.size(); ++i)
    matches =
        towers.columns[i].towerManager && level.columns[i].floors.size() == towers.columns[i].floors.size();
  if (!matches) throw LevelFileError("level scene: the built columns do not match the level file");
}

}  // namespace

CombatScene BuildCombat(engine::Scene& scene, const LevelFile& level, const BuiltTowers& towers) {
  // Comes before the first object is created, so a mismatch leaves the scene as it was.
  CheckShape(level, towers);
  engine::Scene::BuildScope scope(scene);
  CombatScene placed;
  placed.cameraManager = BuildCamera(scene, towers);
  placed.fightManager = scene.CreateGameObject("Fight Manager")->AddComponent<FightManager>();
  placed.movementSurface = BuildMovementSurface(scene);
  for (std::size_t i = 0; i < level.columns.size(); ++i) {
    const BuiltColumn& column = towers.columns[i];
    // Only empty fields are filled, so a template set on the column earlier stays in use.
    if (!column.towerManager->upgradePrefab) column.towerManager->upgradePrefab = UpgradePickupTemplate();
    if (!column.towerManager->lockPrefab) column.towerManager->lockPrefab = LockTemplate();
    for (std::size_t k = 0; k < column.floors.size(); ++k)
      PlaceFloor(scene, level.columns[i].floors[k], column.floors[k], static_cast<int>(i),
                 static_cast<int>(k), towers, placed);
  }
  return placed;
}

glm::vec2 DragPointer(glm::vec2 worldXY) {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera there is nothing to project with, and the result is the screen origin.
  if (camera == nullptr) return glm::vec2(0.0f);
  const glm::vec3 screen = camera->WorldToScreenPoint({worldXY.x, worldXY.y, kSelectedDistance});
  return {screen.x, screen.y};
}

}  // namespace content
