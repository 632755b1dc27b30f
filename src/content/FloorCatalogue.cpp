/*
 * Turns a floor family and a template index into an engine template whose builder assembles one
 * floor. MakeFloorMaterials comes first, because the builder picks a skin's materials by the
 * skin's position in TowerSkins(). The builder then adds the Tower, the skin meshes, the end
 * position and the slots, with the height from FloorHeight and the slot positions from FloorSlots.
 * Floors built from one FloorMaterials share its material objects.
 */
#include "content/FloorCatalogue.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "level/Tower.h"

namespace content {

namespace {

// Channels run from 0 to 255 and are not clamped; 255 maps to 1.0 and alpha is fixed at 1.
constexpr glm::vec4 Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

const char* GroupName(int group) {
  return group == kPlayerGroup ? "Player" : "Enemy";
}

// The names stand in the order of the floor index constants, so a new index needs its name at the
// same position. An index outside the range gives "Unknown" instead of reading past the array.
const char* IndexName(int index) {
  static constexpr std::array<const char*, kFloorCount> names = {"Standard", "Double", "Boss", "Upgrade",
                                                                 "Base"};
  return index >= 0 && index < kFloorCount ? names[static_cast<std::size_t>(index)] : "Unknown";
}

// The hero lands on the left of an enemy floor and the enemies stand to its right, so a fight moves along x:
// the winner pushes the losers off towards their fall points beyond the floor's edge.
constexpr float kLanding = -1.3f;
constexpr glm::vec3 kHeroFall{-3.2f, -2.5f, 0.0f};
constexpr glm::vec3 kEnemyFall{3.2f, -2.5f, 0.0f};

// The last member of each entry lists positions in this same vector, so on a double floor slot 0
// faces slots 1 and 2. Enemy slots face nothing: the link runs one way. A base floor or an unknown
// index yields no slots.
std::vector<SlotLayout> EnemySlots(int index) {
  switch (index) {
    case kStandardFloor:
      return {{SlotType::Friendly, {kLanding, 0, 0}, kHeroFall, {1}},
              {SlotType::Enemy, {0.6f, 0, 0}, kEnemyFall, {}}};
    case kDoubleFloor:
      return {{SlotType::Friendly, {kLanding, 0, 0}, kHeroFall, {1, 2}},
              {SlotType::Enemy, {0.1f, 0, 0}, kEnemyFall, {}},
              {SlotType::Enemy, {1.3f, 0, 0}, kEnemyFall, {}}};
    case kBossFloor:
      // The boss's fall point is at x = 3.2 + 0.3 = 3.5, further out than that of other enemies.
      return {{SlotType::Friendly, {kLanding, 0, 0}, kHeroFall, {1}},
              {SlotType::Enemy, {0.8f, 0, 0}, kEnemyFall + glm::vec3(0.3f, 0, 0), {}}};
    case kUpgradeFloor:
      return {{SlotType::Friendly, {0, 0, 0}, kHeroFall, {}}};
    default:
      return {};
  }
}

// These slots face nothing, since both belong to the hero's side.
std::vector<SlotLayout> PlayerSlots(int index) {
  switch (index) {
    case kStandardFloor:
    case kDoubleFloor:
    case kBossFloor:
      // The first slot is the one nearest the floor's centre line: an upgrade floor's pick-up, created there,
      // lies on it, and so does a lock on that floor.
      return {{SlotType::Friendly, {-0.6f, 0, 0}, kHeroFall, {}},
              {SlotType::Friendly, {1.0f, 0, 0}, kHeroFall, {}}};
    case kUpgradeFloor:
      return {{SlotType::Friendly, {0, 0, 0}, kHeroFall, {}}};
    default:
      return {};
  }
}

engine::GameObject* Child(engine::GameObject& parent, std::string name, const glm::vec3& local) {
  engine::GameObject* child = parent.scene()->CreateGameObject(std::move(name), parent.transform());
  child->transform()->SetLocalPosition(local);
  return child;
}

// Makes one mesh object per skin under a common parent and leaves just the first active. The
// material lists are indexed without a check, so they must hold at least one entry per skin.
void BuildSkins(engine::GameObject& root, Tower& tower, int group, int index,
                const FloorMaterials& materials) {
  engine::GameObject* meshs = Child(root, "Meshs", glm::vec3(0.0f));
  tower.mesh = meshs->transform();
  const std::vector<TowerSkin>& skins = TowerSkins();
  const float height = FloorHeight(index);
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const TowerSkin& skin = skins[i];
    engine::GameObject* skinObject = Child(*meshs, "Mesh " + skin.towerName, glm::vec3(0.0f));
    auto* renderer = skinObject->AddComponent<engine::MeshRenderer>();
    renderer->shape = skin.shape;
    renderer->size = {kFloorWidth * skin.widthScale, height, kFloorDepth * skin.depthScale};
    // Half the height lifts the block so that its bottom is at y = 0: a height of 2.2 gives a
    // centre at 1.1. In z, an unscaled depth of 2.0 around 1.5 spans 0.5 to 2.5, which keeps the
    // front face behind the figures at z = 0.
    renderer->center = {0.0f, height / 2.0f, kBlockCentreZ};
    // The order matters: the body is material 0 and the trim material 1. Enemy floors take the
    // trim from the skin but not the body.
    renderer->sharedMaterials = {group == kPlayerGroup ? materials.body[i] : materials.enemyTower,
                                 materials.trim[i]};
    skinObject->SetActive(i == 0);
    tower.meshDatas.push_back(Tower::MeshData{skin.towerName, nullptr, {}});
  }
  // Called after the loop, when each skin has both its mesh object and its entry in meshDatas.
  tower.SearchMesh();
}

// Works in two passes, because a slot may face slots that come later in the list and do not exist
// yet during the first.
void BuildSlots(engine::GameObject& root, Tower& tower, int group, int index) {
  const std::vector<SlotLayout> layouts = FloorSlots(group, index);
  std::vector<Slot*> slots;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const SlotLayout& layout = layouts[i];
    engine::GameObject* slotObject = Child(root, fmt::format("Slot {}", i), layout.position);
    auto* slot = slotObject->AddComponent<Slot>();
    slot->slotType = layout.type;
    slot->tower = &tower;
    // The layout gives the fall point in floor coordinates, but the object hangs under the slot,
    // so the slot's position is subtracted: -3.2 - (-1.3) = -1.9 in x for the landing slot.
    slot->fallPoint = Child(*slotObject, "Fall Point", layout.fall - layout.position)->transform();
    slots.push_back(slot);
    tower.slots.emplace_back(slot);
  }
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    for (int faced : layouts[i].faces)
      slots[i]->enemySlots.emplace_back(slots[static_cast<std::size_t>(faced)]);
  }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references to it stay
// valid. A skin's position here is also its index in the material lists.
const std::vector<TowerSkin>& TowerSkins() {
  using engine::MeshShape;
  static const std::vector<TowerSkin> skins = {
      {"Classic", MeshShape::Box, 1.0f, 1.0f, Rgb(222, 206, 178), Rgb(150, 128, 100)},
      {"Brick", MeshShape::Box, 1.06f, 1.1f, Rgb(176, 82, 58), Rgb(236, 226, 210)},
      {"Jade", MeshShape::Cylinder, 1.0f, 1.15f, Rgb(70, 170, 130), Rgb(212, 170, 60)},
      {"Frost", MeshShape::Box, 0.86f, 0.9f, Rgb(196, 230, 250), Rgb(120, 180, 230)},
      {"Candy", MeshShape::Cylinder, 0.94f, 1.0f, Rgb(250, 160, 200), Rgb(255, 255, 255)},
      {"Gold", MeshShape::Box, 1.02f, 1.02f, Rgb(240, 196, 60), Rgb(180, 120, 30)},
      {"Neon", MeshShape::Capsule, 0.92f, 0.92f, Rgb(40, 40, 60), Rgb(60, 250, 220)},
  };
  return skins;
}

float FloorHeight(int index) {
  switch (index) {
    case kBaseFloor:
      return 1.2f;
    case kBossFloor:
      return 3.2f;
    default:
      return 2.2f;
  }
}

std::vector<SlotLayout> FloorSlots(int group, int index) {
  return group == kPlayerGroup ? PlayerSlots(index) : EnemySlots(index);
}

// Body and trim are pushed once per skin in the same pass, which keeps both lists in step with
// TowerSkins().
FloorMaterials MakeFloorMaterials(std::shared_ptr<engine::Material> enemyTower) {
  FloorMaterials materials;
  materials.enemyTower = std::move(enemyTower);
  for (const TowerSkin& skin : TowerSkins()) {
    auto body = std::make_shared<engine::Material>();
    body->name = skin.towerName + " Body";
    body->color = skin.body;
    auto trim = std::make_shared<engine::Material>();
    trim->name = skin.towerName + " Trim";
    trim->color = skin.trim;
    materials.body.push_back(std::move(body));
    materials.trim.push_back(std::move(trim));
  }
  return materials;
}

// The builder captures its arguments by value, so the template does not depend on the caller's
// `materials` object staying alive; the copied shared pointers still refer to the same materials.
// A group other than kPlayerGroup is treated as the enemy family.
engine::Template MakeFloorTemplate(int group, int index, const FloorMaterials& materials) {
  return engine::Template(
      fmt::format("{} {} Floor", GroupName(group), IndexName(index)),
      [group, index, materials](engine::GameObject& root) {
        auto* tower = root.AddComponent<Tower>();
        BuildSkins(root, *tower, group, index, materials);
        tower->endPos = Child(root, "End Pos", {0.0f, FloorHeight(index), 0.0f})->transform();
        BuildSlots(root, *tower, group, index);
      });
}

}  // namespace content
