/*
 * Assembles the floor templates into one shared catalogue by walking each family and each template
 * index.
 */
#include "content/TowerPrefabCatalogue.h"

static_assert(content::kPlayerGroup == TowerPrefabData::kPlayerGroup, "the player family is family 1");

namespace content {

std::shared_ptr<TowerPrefabData> MakeTowerPrefabData(const FloorMaterials& materials) {
  auto data = std::make_shared<TowerPrefabData>();
  data->towerGroups.resize(kGroupCount);
  data->towerGroups[kEnemyGroup].className = "Enemy";
  data->towerGroups[kPlayerGroup].className = "Player";
  for (int group = 0; group < kGroupCount; ++group) {
    // Templates are appended in ascending index order, so a template's place in towerPrefab equals
    // its template index; reordering the loop would break lookups by that index.
    for (int index = 0; index < kFloorCount; ++index)
      data->towerGroups[static_cast<std::size_t>(group)].towerPrefab.push_back(
          MakeFloorTemplate(group, index, materials));
  }
  return data;
}

}  // namespace content
