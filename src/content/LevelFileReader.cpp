#include "content/LevelFileReader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/InputQuote.h"
#include "content/LevelCell.h"
#include "content/LevelSidecar.h"
#include "content/TableText.h"
#include "content/TextFolder.h"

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
    // Start-up reads every shipped level, so lines and cells are walked in place, not split into lists.
    std::string_view rest = table;
    ReadHeader(TrimBlank(NextPart(rest, '\n')));
    // Every line below the header gives each column one cell, up to the row limit.
    const std::size_t rows = rest.data() == nullptr ? 0 : std::min(PartCount(rest, '\n'), kMaxLevelRows);
    for (std::vector<LevelFloor>& column : cells_) column.reserve(rows);
    for (std::size_t i = 1; rest.data() != nullptr; ++i) {
      const std::string_view line = TrimBlank(NextPart(rest, '\n'));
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
  // The part of `rest` before the next `separator`, which `rest` then starts after; the last part leaves
  // `rest` null, so n separators give n + 1 parts, empty ones included.
  static std::string_view NextPart(std::string_view& rest, char separator) {
    const std::size_t end = rest.find(separator);
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
  }

  static std::size_t PartCount(std::string_view text, char separator) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
  }

  std::string Where(int line, int column) const {
    return name_ + " line " + std::to_string(line) + ", " + ColumnName(column);
  }

  // The place of a cell goes into a message only when the cell is bad, so a good cell is read without it;
  // a bad one is read again with its place, which throws the message that names it.
  LevelFloor ReadCell(std::string_view text, int line, int column) const {
    try {
      return ParseCell(text, {});
    } catch (const LevelFileError&) {
      return ParseCell(text, Where(line, column));
    }
  }

  // Whether `cell` is "Tower <index>", the name ColumnName gives.
  static bool IsColumnName(std::string_view cell, std::size_t index) {
    constexpr std::string_view kPrefix = "Tower ";
    if (!cell.starts_with(kPrefix)) return false;
    char digits[24];
    const auto [end, fault] = std::to_chars(std::begin(digits), std::end(digits), index);
    return fault == std::errc() && cell.substr(kPrefix.size()) == std::string_view(digits, end - digits);
  }

  void ReadHeader(std::string_view header) {
    if (header.empty()) {
      throw LevelFileError(name_ + " line 1: no header (it names the towers: Tower 0,Tower 1,...)");
    }
    const std::size_t towers = PartCount(header, ',');
    if (towers > kMaxLevelTowers) {
      throw LevelFileError(name_ + " line 1: " + std::to_string(towers) + " towers, more than the " +
                           std::to_string(kMaxLevelTowers) + " a level may have");
    }
    std::string_view rest = header;
    for (std::size_t c = 0; c < towers; ++c) {
      const std::string_view name = TrimBlank(NextPart(rest, ','));
      if (!IsColumnName(name, c)) {
        const std::string expected = ColumnName(static_cast<int>(c));
        throw LevelFileError(name_ + " line 1: header cell " + std::to_string(c + 1) + " is " +
                             QuoteInput(name) + ", expected \"" + expected + "\"");
      }
    }
    cells_.resize(towers);
  }

  void ReadRow(std::string_view line, int lineNumber) {
    const std::size_t count = PartCount(line, ',');
    if (count > cells_.size()) {
      throw LevelFileError(name_ + " line " + std::to_string(lineNumber) + ": " + std::to_string(count) +
                           " cells, but the header names " + std::to_string(cells_.size()) +
                           (cells_.size() == 1 ? " tower" : " towers"));
    }
    std::string_view rest = line;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      const std::string_view text = c < count ? TrimBlank(NextPart(rest, ',')) : std::string_view();
      cells_[c].push_back(ReadCell(text, lineNumber, static_cast<int>(c)));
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
    level.columns.reserve(cells_.size());
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      std::vector<LevelFloor>& cells = cells_[c];
      const bool hero = static_cast<int>(c) == playerColumn;
      // On an enemy column the run of Upgrade cells at the top (never entry 0) is the column's own upgrade
      // floors, which arrive when the hero takes the column over; every other cell is a floor from the start.
      std::size_t floorCount = cells.size();
      while (!hero && floorCount > 1 && cells[floorCount - 1].cell == CellKind::Upgrade) --floorCount;
      LevelColumn column;
      column.floors.reserve(floorCount);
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
  std::filesystem::path sidecarPath = tablePath;
  sidecarPath.replace_extension(".json");
  return ReadLevelFile(ReadLevelText(tablePath.string(), sidecarPath.string()), templates);
}

LevelText ReadLevelText(std::string tableName, std::string sidecarName) {
  LevelText text;
  text.table = ReadTextFile(tableName);
  text.sidecar = ReadTextFileIfPresent(sidecarName);
  text.tableName = std::move(tableName);
  text.sidecarName = std::move(sidecarName);
  return text;
}

LevelText ReadLevelText(const TextFolder& folder, std::string tableName, std::string sidecarName) {
  LevelText text;
  text.table = folder.Read(tableName);
  text.sidecar = folder.ReadIfPresent(sidecarName);
  text.tableName = std::move(tableName);
  text.sidecarName = std::move(sidecarName);
  return text;
}

}  // namespace content
