#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/FloorCatalogue.h"
#include "content/LevelFile.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "level/TowerPrefabData.h"

namespace engine {
class Material;
class Scene;
}  // namespace engine
class LevelManager;
class Slot;
class Tower;
class TowerManager;

namespace content {

/// Distance between neighbouring columns along x; column i of the table stands at x = i * spacing.
constexpr float kColumnSpacing = 7.0f;

/// What BuildColumns needs beside the level file.
struct TowerBuildOptions {
  /// The skin every column shows until the shop says otherwise (the shop's selected skin).
  std::string towerName = TowerSkins().front().towerName;
  /// The upgrade pick-up and lock templates the columns place on their upgrade floors.
  engine::Template upgradePrefab;
  engine::Template lockPrefab;
  float columnSpacing = kColumnSpacing;
  /// Names the level in error messages (for example its table's file name).
  std::string sourceName = "level";
};

/// One floor as built: the floor and its slots by side, in the floor's slot order.
struct BuiltFloor {
  engine::Ref<Tower> tower;
  std::vector<engine::Ref<Slot>> friendlySlots;
  std::vector<engine::Ref<Slot>> enemySlots;
};

/// One column as built; `floors[k]` is the floor of the level file's floor k.
struct BuiltColumn {
  engine::Ref<TowerManager> towerManager;
  std::vector<BuiltFloor> floors;
};

/// The columns and the level manager of a level scene, and the shared data they were built with.
struct BuiltTowers {
  engine::Ref<LevelManager> levelManager;
  std::vector<BuiltColumn> columns;
  int playerColumn = -1;
  int finishColumn = -1;
  std::shared_ptr<TowerPrefabData> towerPrefabData;
  FloorMaterials floorMaterials;
  /// The shared material of the enemy figures (the level manager colours it by band).
  std::shared_ptr<engine::Material> enemyMaterial;

  /// The columns' managers in the level file's column order (what the combat builder takes).
  std::vector<TowerManager*> ColumnManagers() const;
};

/// The template counts of `data`, for the level reader's template check.
FloorTemplateCounts CatalogueCounts(const TowerPrefabData& data);
/// The template counts of the standard catalogue (MakeTowerPrefabData).
FloorTemplateCounts StandardCatalogueCounts();

/// Empty when the level has a hero's column and every floor has a template in the standard catalogue whose
/// slots hold the floor's figures (a hero or a pick-up needs a slot of the hero's side, each enemy a slot of
/// the enemies' side); else one message naming `sourceName`, the column and the floor.
std::string CheckLevelTemplates(const LevelFile& level, const std::string& sourceName);

/// Builds into `scene` the level manager (with the band tables) and one column per level column, at
/// x = i * spacing, with its records, upgrade floors, finish flag and insert family, and its floors stacked.
/// Throws LevelFileError (from CheckLevelTemplates) before creating anything when the level does not fit the
/// catalogue.
BuiltTowers BuildColumns(engine::Scene& scene, const LevelFile& level, const TowerBuildOptions& options = {});

}  // namespace content
