#include "content/LevelFileReader.h"

#include <string_view>
#include <vector>

#include "content/InputQuote.h"
#include "content/LevelCell.h"
#include "content/LevelSidecar.h"
#include "content/TableText.h"

namespace content {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A table read into cells, one list per column, before the cells are sorted into floors and column upgrades.
class TableReader {
 public:
  explicit TableReader(const std::string& name) : name_(name) {}

  LevelFile Read(std::string_view table) {
    // Some editors begin a UTF-8 file with a byte-order mark; it is no part of the header.
    if (table.starts_with(kByteOrderMark)) table.remove_prefix(kByteOrderMark.size());
    if (TrimBlank(table).empty()) {
      throw LevelFileError(name_ +
                           ": the table is empty (its first line names the towers: Tower 0,Tower 1,...)");
    }
    const std::vector<std::string_view> lines = SplitAt(table, '\n');
    ReadHeader(TrimBlank(lines[0]));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string_view line = TrimBlank(lines[i]);
      if (i > kMaxLevelRows && !line.empty()) {
        throw LevelFileError(name_ + " line " + std::to_string(i + 1) + ": more than the " +
                             std::to_string(kMaxLevelRows) + " floor rows a level may have");
      }
      ReadRow(line, static_cast<int>(i) + 1);
    }
    for (std::vector<LevelFloor>& column : cells_) {
      while (!column.empty() && column.back().cell == CellKind::Empty) column.pop_back();
    }
    return Build(FindPlayerColumn());
  }

 private:
  std::string Where(int line, int column) const {
    return name_ + " line " + std::to_string(line) + ", " + ColumnName(column);
  }

  void ReadHeader(std::string_view header) {
    if (header.empty()) {
      throw LevelFileError(name_ + " line 1: no header (it names the towers: Tower 0,Tower 1,...)");
    }
    const std::vector<std::string_view> names = SplitAt(header, ',');
    if (names.size() > kMaxLevelTowers) {
      throw LevelFileError(name_ + " line 1: " + std::to_string(names.size()) + " towers, more than the " +
                           std::to_string(kMaxLevelTowers) + " a level may have");
    }
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::string expected = ColumnName(static_cast<int>(c));
      if (TrimBlank(names[c]) != expected) {
        throw LevelFileError(name_ + " line 1: header cell " + std::to_string(c + 1) + " is " +
                             QuoteInput(TrimBlank(names[c])) + ", expected \"" + expected + "\"");
      }
    }
    cells_.resize(names.size());
  }

  void ReadRow(std::string_view line, int lineNumber) {
    const std::vector<std::string_view> cells = SplitAt(line, ',');
    if (cells.size() > cells_.size()) {
      throw LevelFileError(name_ + " line " + std::to_string(lineNumber) + ": " +
                           std::to_string(cells.size()) + " cells, but the header names " +
                           std::to_string(cells_.size()) + (cells_.size() == 1 ? " tower" : " towers"));
    }
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      const std::string_view text = c < cells.size() ? TrimBlank(cells[c]) : std::string_view();
      cells_[c].push_back(ParseCell(text, Where(lineNumber, static_cast<int>(c))));
    }
  }

  // Data row r of the table is on line r + 2, below the header.
  static int LineOf(std::size_t floor) { return static_cast<int>(floor) + 2; }

  int FindPlayerColumn() const {
    int found = -1;
    std::size_t foundFloor = 0;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      for (std::size_t f = 0; f < cells_[c].size(); ++f) {
        if (cells_[c][f].cell != CellKind::Player) continue;
        if (found >= 0) {
          throw LevelFileError(Where(LineOf(f), static_cast<int>(c)) +
                               ": a second Player= cell (the first is on " + "line " +
                               std::to_string(LineOf(foundFloor)) + ", " + ColumnName(found) + ")");
        }
        found = static_cast<int>(c);
        foundFloor = f;
      }
    }
    if (found < 0) throw LevelFileError(name_ + ": no Player= cell, so the level has no hero");
    return found;
  }

  LevelFile Build(int playerColumn) {
    LevelFile level;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      std::vector<LevelFloor>& cells = cells_[c];
      const bool hero = static_cast<int>(c) == playerColumn;
      // On an enemy column the run of Upgrade cells at the top (never entry 0) is the column's own upgrade
      // floors, which arrive when the hero takes the column over; every other cell is a floor from the start.
      std::size_t floorCount = cells.size();
      while (!hero && floorCount > 1 && cells[floorCount - 1].cell == CellKind::Upgrade) --floorCount;
      LevelColumn column;
      for (std::size_t f = 0; f < cells.size(); ++f) {
        if (f < floorCount) {
          cells[f].groupID = hero ? kPlayerGroupID : kEnemyGroupID;
          cells[f].prefabID = DefaultPrefabID(cells[f]);
          column.floors.push_back(std::move(cells[f]));
        } else {
          column.towerUpgrades.push_back({false, 0, cells[f].upgrade.value, cells[f].upgrade.upgradeType});
        }
      }
      level.columns.push_back(std::move(column));
    }
    level.columns.back().finishTower = true;
    return level;
  }

  const std::string& name_;
  std::vector<std::vector<LevelFloor>> cells_;
};

// Every floor must have its template in the catalogue, and so must the floors inserted during play. An enemy
// column is rebuilt in the hero's family with the same template indices when the hero takes it over.
void CheckTemplates(const LevelFile& level, const std::string& tableName,
                    const FloorTemplateCounts& templates) {
  const int hero = level.PlayerColumn();
  const auto fail = [&tableName](std::size_t line, std::size_t c, const std::string& reason) {
    throw LevelFileError(tableName + " line " + std::to_string(line) + ", " +
                         ColumnName(static_cast<int>(c)) + ": " + reason);
  };
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const LevelColumn& column = level.columns[c];
    for (std::size_t f = 0; f < column.floors.size(); ++f) {
      const LevelFloor& floor = column.floors[f];
      std::string problem = templates.Check(floor.groupID, floor.prefabID);
      if (!problem.empty()) fail(f + 2, c, problem);
      problem = templates.Check(kPlayerGroupID, floor.prefabID);
      if (static_cast<int>(c) != hero && !problem.empty()) {
        fail(f + 2, c, problem + ", which the floor needs once the hero takes the column over");
      }
    }
    const std::string problem = templates.Check(column.add_GroupID, column.add_PrefabID);
    if (!problem.empty()) fail(1, c, "floors inserted during play: " + problem);
  }
}

}  // namespace

LevelFile ReadLevelFile(const LevelText& text, const FloorTemplateCounts& templates) {
  LevelFile level = TableReader(text.tableName).Read(text.table);
  if (text.sidecar) ApplySidecar(*text.sidecar, text.sidecarName, templates, level);
  CheckTemplates(level, text.tableName, templates);
  return level;
}

LevelFile LoadLevelFile(const std::filesystem::path& tablePath, const FloorTemplateCounts& templates) {
  LevelText text;
  text.tableName = tablePath.string();
  text.table = ReadTextFile(tablePath);
  std::filesystem::path sidecarPath = tablePath;
  sidecarPath.replace_extension(".json");
  text.sidecarName = sidecarPath.string();
  text.sidecar = ReadTextFileIfPresent(sidecarPath);
  return ReadLevelFile(text, templates);
}

}  // namespace content
