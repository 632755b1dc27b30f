/*
 * Turns a level into the comma-separated table text that the level reader accepts. WriteLevelTable
 * checks the level as a whole, has ColumnCells format each column bottom first, then lays those
 * lists side by side as rows under a header. What would read back as a different level is refused
 * with a LevelFileError instead of being written.
 */
#include "content/LevelFileWriter.h"

#include <algorithm>
#include <vector>

#include "content/LevelCell.h"

namespace content {
namespace {

std::string Where(std::size_t column, std::size_t floor) {
  return ColumnName(static_cast<int>(column)) + ", floor " + std::to_string(floor);
}

void CheckOneHero(const LevelFile& level) {
  int heroes = 0;
  for (const LevelColumn& column : level.columns) {
    for (const LevelFloor& floor : column.floors) heroes += floor.cell == CellKind::Player ? 1 : 0;
  }
  if (heroes != 1) {
    throw LevelFileError("a level has exactly one Player floor, this one has " + std::to_string(heroes));
  }
}

// The cells of one column, bottom first, refusing what the reader would take for something else.
std::vector<std::string> ColumnCells(const LevelFile& level, std::size_t c) {
  const LevelColumn& column = level.columns[c];
  const bool hero = static_cast<int>(c) == level.PlayerColumn();
  std::vector<std::string> cells;
  for (std::size_t f = 0; f < column.floors.size(); ++f) {
    cells.push_back(FormatCell(column.floors[f], Where(c, f)));
  }
  if (hero && !column.towerUpgrades.empty()) {
    throw LevelFileError(
        ColumnName(static_cast<int>(c)) +
        ": the hero's column has no upgrade floors of its own (its Upgrade cells are pick-ups)");
  }
  // The reader takes a run of Upgrade cells at the top of an enemy column, down to but not
  // including floor 0, as column upgrades. So floors {Enemy, Upgrade} are refused, while a lone
  // Upgrade floor passes.
  if (!hero && column.floors.size() > 1 && column.floors.back().cell == CellKind::Upgrade) {
    throw LevelFileError(
        Where(c, column.floors.size() - 1) +
        ": a pick-up floor at the top of an enemy column reads back as a column upgrade floor");
  }
  for (const LevelTowerUpgrade& upgrade : column.towerUpgrades) {
    // The size before the push is the new cell's own row, so numbering runs on from the floors:
    // after three floors the first upgrade is reported as floor 3.
    cells.push_back(FormatUpgradeCell({upgrade.upgradeType, upgrade.value}, Where(c, cells.size())));
  }
  if (!cells.empty() && cells.back().empty()) {
    throw LevelFileError(Where(c, cells.size() - 1) +
                         ": an empty floor at the top of a column reads back as no floor");
  }
  return cells;
}

}  // namespace

std::string WriteLevelTable(const LevelFile& level) {
  if (level.columns.empty()) throw LevelFileError("a level has at least one column");
  // This comes before ColumnCells, which treats the hero's column differently and so needs exactly
  // one to exist.
  CheckOneHero(level);
  std::vector<std::vector<std::string>> columns;
  std::size_t rows = 0;
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    columns.push_back(ColumnCells(level, c));
    rows = std::max(rows, columns.back().size());
  }
  std::string text;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) text += ',';
    text += ColumnName(static_cast<int>(c));
  }
  text += '\n';
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) text += ',';
      // A shorter column still gets its comma but no text; the reader drops such empty cells from
      // the column's top.
      if (r < columns[c].size()) text += columns[c][r];
    }
    if (r + 1 < rows) text += '\n';
  }
  return text;
}

}  // namespace content
