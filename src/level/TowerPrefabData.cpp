/*
 * Looks up floor templates by family and index, answering with nullptr or 0 for an index outside
 * the catalogue.
 */
#include "level/TowerPrefabData.h"

#include <cstddef>

const engine::Template* TowerPrefabData::GetPrefab(int groupId, int id) const {
  if (groupId < 0 || static_cast<std::size_t>(groupId) >= towerGroups.size()) return nullptr;
  const std::vector<engine::Template>& prefabs = towerGroups[static_cast<std::size_t>(groupId)].towerPrefab;
  if (id < 0 || static_cast<std::size_t>(id) >= prefabs.size()) return nullptr;
  // Points into the family's vector, so changing that list can invalidate the result.
  return &prefabs[static_cast<std::size_t>(id)];
}

int TowerPrefabData::PrefabCount(int groupId) const {
  if (groupId < 0 || static_cast<std::size_t>(groupId) >= towerGroups.size()) return 0;
  return static_cast<int>(towerGroups[static_cast<std::size_t>(groupId)].towerPrefab.size());
}
