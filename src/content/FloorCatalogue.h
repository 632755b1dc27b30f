#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Template.h"
#include "level/SlotType.h"

namespace engine {
class Material;
}  // namespace engine

namespace content {

/// One tower skin: a look for every floor, named as the shop names it.
struct TowerSkin {
  std::string towerName;
  engine::MeshShape shape;
  /// Width (x) and depth (z) of the skin's block relative to the floor's footprint.
  float widthScale;
  float depthScale;
  /// Colour of the body (material 0) on the player's floors; enemy floors use the shared enemy material.
  glm::vec4 body;
  /// Colour of the trim (material 1).
  glm::vec4 trim;
};

/// The shop's skins in shop order; the first is the default the shop starts with.
const std::vector<TowerSkin>& TowerSkins();

/// Families of the catalogue.
constexpr int kEnemyGroup = 0;
constexpr int kPlayerGroup = 1;
constexpr int kGroupCount = 2;

/// Template indices; every family has one template per index. The level reader's defaults are 0 for a
/// floor of one enemy (or of nothing, the hero, or a pick-up), 1 for two enemies and 2 for a boss.
constexpr int kStandardFloor = 0;  ///< the hero's landing slot facing one enemy slot
constexpr int kDoubleFloor = 1;    ///< the hero's landing slot facing two enemy slots
constexpr int kBossFloor = 2;      ///< a taller floor: the landing slot facing the boss's slot
constexpr int kUpgradeFloor = 3;   ///< one slot of the hero's side, where a pick-up or a key lies
constexpr int kBaseFloor = 4;      ///< a low plinth storey without slots
constexpr int kFloorCount = 5;

/// Footprint of a floor: width along x, depth of the block behind the figures along z.
constexpr float kFloorWidth = 4.4f;
constexpr float kFloorDepth = 2.0f;
/// The block stands behind the figures, which stand at z = 0.
constexpr float kBlockCentreZ = 1.5f;

/// Height of the floor with template index `index` (its `endPos` above its base).
float FloorHeight(int index);

/// One slot of a floor template, in the floor's local coordinates.
struct SlotLayout {
  SlotType type;
  glm::vec3 position;
  /// Where a figure pushed off this slot falls to, in the floor's coordinates.
  glm::vec3 fall;
  /// Indices (into the floor's slot list) of the slots this one faces.
  std::vector<int> faces;
};

/// The slot layout of template `index` in family `group`; the first slot is where locks and keys attach.
std::vector<SlotLayout> FloorSlots(int group, int index);

/// The materials that a catalogue's templates share.
struct FloorMaterials {
  /// Shared by every enemy floor; the level manager colours it by band.
  std::shared_ptr<engine::Material> enemyTower;
  /// Per skin: the body and trim of the player's floors and the trim of the enemy floors.
  std::vector<std::shared_ptr<engine::Material>> body;
  std::vector<std::shared_ptr<engine::Material>> trim;
};

/// Fresh skin materials for TowerSkins(), with `enemyTower` as the enemy floors' body.
FloorMaterials MakeFloorMaterials(std::shared_ptr<engine::Material> enemyTower);

/// The floor template `index` of family `group`: a Tower root with the visual root "Meshs" (one skin box per
/// skin, the default shown), "End Pos" at the floor's height outside the visual root, and the slots with
/// their fall points.
engine::Template MakeFloorTemplate(int group, int index, const FloorMaterials& materials);

}  // namespace content
