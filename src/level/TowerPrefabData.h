#pragma once

#include <string>
#include <vector>

#include "engine/Template.h"

/// The catalogue of floor templates: families of templates, indexed by family and template index. Family 1
/// is the player's: it holds a template for every template index the other families use.
class TowerPrefabData {
 public:
  /// One family of floor templates.
  struct TowerGroup {
    /// A label for the authors.
    std::string className;
    /// The family's templates, by template index.
    std::vector<engine::Template> towerPrefab;
  };

  /// The family of the player's floors.
  static constexpr int kPlayerGroup = 1;

  std::vector<TowerGroup> towerGroups;

  /// The template `id` of family `groupId`; nullptr when either index is outside the catalogue.
  const engine::Template* GetPrefab(int groupId, int id) const;
  /// True when GetPrefab(groupId, id) names a template.
  bool HasPrefab(int groupId, int id) const { return GetPrefab(groupId, id) != nullptr; }
  /// Number of templates in family `groupId`; 0 for a family outside the catalogue.
  int PrefabCount(int groupId) const;
};
