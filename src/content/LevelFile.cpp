/*
 * Answers questions about a level's columns and floors, and words the messages for template
 * references that do not exist.
 */
#include "content/LevelFile.h"

namespace content {

// Searches columns in table order and stops at the first floor marked as the hero's. It goes by
// the cell kind, not by the figures on the floor.
int LevelFile::PlayerColumn() const {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const LevelFloor& floor : columns[c].floors) {
      if (floor.cell == CellKind::Player) return static_cast<int>(c);
    }
  }
  return -1;
}

int LevelFile::FinishColumn() const {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].finishTower) return static_cast<int>(c);
  }
  return -1;
}

// The figure count matters only for enemy floors: two figures select template 1, one selects 0.
int DefaultPrefabID(const LevelFloor& floor) {
  if (floor.cell == CellKind::Boss) return 2;
  if (floor.cell == CellKind::Enemy && floor.figures.size() == 2) return 1;
  return 0;
}

// The family is checked first, because its number then indexes the list. With counts {5, 5},
// family 2 is reported as missing from 2 families, and template 5 of family 1 as missing from 5
// templates.
std::string FloorTemplateCounts::WhyMissing(int groupID, int prefabID) const {
  const int families = static_cast<int>(perFamily.size());
  if (groupID < 0 || groupID >= families) {
    return "floor family " + std::to_string(groupID) + " does not exist (the catalogue has " +
           std::to_string(families) + (families == 1 ? " family)" : " families)");
  }
  const int count = perFamily[static_cast<std::size_t>(groupID)];
  if (prefabID < 0 || prefabID >= count) {
    return "template " + std::to_string(prefabID) + " does not exist in floor family " +
           std::to_string(groupID) + " (it has " + std::to_string(count) +
           (count == 1 ? " template)" : " templates)");
  }
  return "";
}

std::string ColumnName(int index) {
  return "Tower " + std::to_string(index);
}

}  // namespace content
