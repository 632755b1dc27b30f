/*
 * Turns a parsed level into tower columns in a scene, after checking that its floors can be built
 * from the templates. The check comes first and throws on a fault, so a rejected level creates no
 * objects. The level manager is then made and its materials feed the floor materials, which feed
 * the prefab data that the columns share. Each column's manager is filled with floor and upgrade
 * records before it builds its floors. The finished towers are finally sorted into friendly and
 * enemy slot lists for the caller.
 */
#include "content/TowerBuilder.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>

#include "content/Bands.h"
#include "content/TowerPrefabCatalogue.h"
#include "engine/Scene.h"
#include "level/LevelManager.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace content {

namespace {

struct SlotCounts {
  int friendly = 0;
  int enemy = 0;
};

// Slots of other types add to neither count.
SlotCounts CountLayouts(int group, int index) {
  SlotCounts counts;
  for (const SlotLayout& layout : FloorSlots(group, index)) {
    if (layout.type == SlotType::Friendly) ++counts.friendly;
    if (layout.type == SlotType::Enemy) ++counts.enemy;
  }
  return counts;
}

// Start-up checks every floor of every listed level, so the catalogue's counts are taken once.
SlotCounts CountSlots(int group, int index) {
  // The table is filled on the first call and kept for the process; later calls with valid indices
  // only look it up.
  static const auto catalogue = [] {
    std::array<std::array<SlotCounts, kFloorCount>, kGroupCount> counts{};
    for (int g = 0; g < kGroupCount; ++g) {
      for (int i = 0; i < kFloorCount; ++i) counts[g][i] = CountLayouts(g, i);
    }
    return counts;
  }();
  // Indices outside the table must not reach the array access below, so they go straight to the
  // slot lookup.
  if (group < 0 || group >= kGroupCount || index < 0 || index >= kFloorCount)
    return CountLayouts(group, index);
  return catalogue[static_cast<std::size_t>(group)][static_cast<std::size_t>(index)];
}

// What floor `floor` needs of its template's slots; empty when they suffice.
std::string CheckFloorSlots(const LevelFloor& floor) {
  const SlotCounts slots = CountSlots(floor.groupID, floor.prefabID);
  const bool needsFriendly = floor.cell == CellKind::Player || floor.cell == CellKind::Upgrade;
  // One friendly slot is enough here, whereas enemy floors need one slot per figure: three figures
  // on a template with two enemy slots give "has 2 enemy slot(s) for 3 enemies".
  if (needsFriendly && slots.friendly == 0) return "has no slot of the hero's side";
  const bool enemies = floor.cell == CellKind::Enemy || floor.cell == CellKind::Boss;
  if (enemies && slots.enemy < static_cast<int>(floor.figures.size()))
    return fmt::format("has {} enemy slot(s) for {} enemies", slots.enemy, floor.figures.size());
  return "";
}

BuiltFloor DescribeFloor(Tower* tower) {
  BuiltFloor built;
  built.tower = tower;
  // A floor without a tower still yields an entry, with a null tower and empty slot lists, so
  // floor positions do not shift.
  if (tower == nullptr) return built;
  for (const engine::Ref<Slot>& slot : tower->slots) {
    // Empty references are skipped and the rest are split by type, so an index in these lists is
    // not an index into `tower->slots`.
    if (!slot) continue;
    if (slot->slotType == SlotType::Friendly) built.friendlySlots.push_back(slot);
    if (slot->slotType == SlotType::Enemy) built.enemySlots.push_back(slot);
  }
  return built;
}

TowerManager* MakeColumn(engine::Scene& scene, const LevelColumn& column, int index, const BuiltTowers& built,
                         const TowerBuildOptions& options) {
  engine::GameObject* object = scene.CreateGameObject(ColumnName(index));
  // Columns stand along x at multiples of the spacing; with a spacing of 5, column 2 would stand
  // at x = 10.
  object->transform()->SetPosition({static_cast<float>(index) * options.columnSpacing, 0.0f, 0.0f});
  auto* manager = object->AddComponent<TowerManager>();
  manager->finishTower = column.finishTower;
  manager->towerPrefabData = built.towerPrefabData;
  manager->add_GroupID = column.add_GroupID;
  manager->add_PrefabID = column.add_PrefabID;
  manager->upgradePrefab = options.upgradePrefab;
  manager->lockPrefab = options.lockPrefab;
  manager->currentTowerName = options.towerName;
  for (const LevelFloor& floor : column.floors)
    manager->towerDatas.push_back({floor.groupID, floor.prefabID, {}});
  for (const LevelTowerUpgrade& upgrade : column.towerUpgrades) {
    // The file's upgrade type is converted by number, so both enums must keep the same values in
    // step.
    manager->towerUpgrades.push_back({upgrade.lockTower, upgrade.lockComplateStep, upgrade.value,
                                      static_cast<::UpgradeType>(static_cast<int>(upgrade.upgradeType))});
  }
  // Comes last because the floors are built from the fields and records set above.
  manager->BuildFloors();
  return manager;
}

}  // namespace

std::vector<TowerManager*> BuiltTowers::ColumnManagers() const {
  std::vector<TowerManager*> managers;
  for (const BuiltColumn& column : columns) managers.push_back(column.towerManager.Get());
  return managers;
}

FloorTemplateCounts CatalogueCounts(const TowerPrefabData& data) {
  FloorTemplateCounts counts;
  // The position in `perFamily` is the group number, so a group's count is appended even when it
  // is zero.
  for (std::size_t g = 0; g < data.towerGroups.size(); ++g)
    counts.perFamily.push_back(data.PrefabCount(static_cast<int>(g)));
  return counts;
}

FloorTemplateCounts StandardCatalogueCounts() {
  // The round brackets make kGroupCount entries of value kFloorCount; braces would make a list of
  // just those two numbers.
  return FloorTemplateCounts{std::vector<int>(kGroupCount, kFloorCount)};
}

std::string CheckLevelTemplates(const LevelFile& level, const std::string& sourceName) {
  // A negative column index means that no hero was found.
  if (level.PlayerColumn() < 0)
    return fmt::format("{}: no column holds the hero (a \"Player=\" cell)", sourceName);
  const FloorTemplateCounts counts = StandardCatalogueCounts();
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const std::vector<LevelFloor>& floors = level.columns[c].floors;
    for (std::size_t f = 0; f < floors.size(); ++f) {
      // The template numbers are checked first, and slots are counted only for a floor that
      // passes. The first fault ends the search, and columns and floors are visited from index 0,
      // so the reported floor number is zero-based.
      std::string fault = counts.Check(floors[f].groupID, floors[f].prefabID);
      if (fault.empty()) fault = CheckFloorSlots(floors[f]);
      if (!fault.empty())
        return fmt::format("{}: {} floor {}: {}", sourceName, ColumnName(static_cast<int>(c)), f, fault);
    }
  }
  return "";
}

BuiltTowers BuildColumns(engine::Scene& scene, const LevelFile& level, const TowerBuildOptions& options) {
  // Must stay ahead of the build scope and the first CreateGameObject, so a bad level leaves the
  // scene as it was.
  if (std::string fault = CheckLevelTemplates(level, options.sourceName); !fault.empty())
    throw LevelFileError(fault);
  BuiltTowers built;

  engine::Scene::BuildScope scope(scene);
  auto* levelManager = scene.CreateGameObject("Level Manager")->AddComponent<LevelManager>();
  ApplyBandTables(*levelManager);
  built.levelManager = levelManager;
  built.enemyMaterial = levelManager->mat_enemy;
  // The order matters: the prefab data takes these floor materials, and MakeColumn below takes the
  // prefab data from `built`.
  built.floorMaterials = MakeFloorMaterials(levelManager->mat_enemyTower);
  built.towerPrefabData = MakeTowerPrefabData(built.floorMaterials);
  built.playerColumn = level.PlayerColumn();
  built.finishColumn = level.FinishColumn();

  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    TowerManager* manager = MakeColumn(scene, level.columns[c], static_cast<int>(c), built, options);
    BuiltColumn column;
    column.towerManager = manager;
    // The towers are read back from the manager's records once MakeColumn has returned, so
    // `column.floors` follows the order of `towerDatas`.
    for (const TowerData& record : manager->towerDatas)
      column.floors.push_back(DescribeFloor(record.tower.Get()));
    built.columns.push_back(std::move(column));
  }
  return built;
}

}  // namespace content
