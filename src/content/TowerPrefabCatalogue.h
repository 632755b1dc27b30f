#pragma once

#include <memory>

#include "content/FloorCatalogue.h"
#include "level/TowerPrefabData.h"

namespace content {

/// The floor catalogue: family 0 "Enemy" and family 1 "Player", each with one template per template index
/// (base, single, double, boss, plain), built on `materials`.
std::shared_ptr<TowerPrefabData> MakeTowerPrefabData(const FloorMaterials& materials);

}  // namespace content
