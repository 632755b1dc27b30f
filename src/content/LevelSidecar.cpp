/*
 * Carries the part of a level that its table cannot hold to and from JSON. Reading parses the
 * text, then checks each entry against the columns, floors and figures already in the level and
 * writes it straight into them, stopping with a LevelFileError at the first fault. Writing walks
 * the same level and puts out only what differs from the defaults. The two directions share key
 * names, number ranges and floor numbering, so a change to one needs the same change in the other.
 */
#include "content/LevelSidecar.h"

#include <fmt/format.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Gives "1 floor" but "0 floors" and "2 floors"; only nouns that take a plain s fit.
std::string Count(std::size_t n, std::string_view noun) {
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

// Applies one parsed sidecar to one level. Entries take effect as they are read, so a throw
// halfway leaves the earlier ones in the level, and the caller should not go on using it.
class SidecarReader {
 public:
  SidecarReader(const std::string& name, const FloorTemplateCounts& templates, LevelFile& level)
      : name_(name), templates_(templates), level_(level) {}

  // The order matters. The path is filled before CheckTutorial counts its slots, and columns come
  // before templates because a column's groupID overwrites all its floors: with group 1 for the
  // column and a template of group 2 for floor 3, floor 3 ends at 2 and the others at 1.
  void Apply(const Json& root) {
    // This also refuses a root that is not an object; contains() answers false on an array, so
    // without it such a file would pass as an empty sidecar.
    CheckKeys(root, "",
              {"finishColumn", "tutorial", "tutorialPath", "columns", "templates", "locks", "chests"});
    if (root.contains("finishColumn")) ApplyFinish(root);
    if (root.contains("tutorial")) {
      if (!root.at("tutorial").is_boolean()) Fail("tutorial", "must be true or false");
      level_.tutorial = root.at("tutorial").get<bool>();
    }
    ForEach(root, "tutorialPath", &SidecarReader::ApplyPathSlot);
    CheckTutorial(root);
    ForEach(root, "columns", &SidecarReader::ApplyColumn);
    ForEach(root, "templates", &SidecarReader::ApplyTemplate);
    ForEach(root, "locks", &SidecarReader::ApplyLock);
    ForEach(root, "chests", &SidecarReader::ApplyChest);
  }

 private:
  // An entry's fault reads "name: locks[2]: reason"; an empty path, used for the root, drops the
  // middle part.
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
    throw LevelFileError(name_ + ": " + (path.empty() ? "" : path + ": ") + reason);
  }

  // Refusing unknown keys turns a misspelt setting into an error, where it would otherwise be
  // ignored without a word.
  void CheckKeys(const Json& object, const std::string& path,
                 std::initializer_list<std::string_view> keys) const {
    if (!object.is_object()) Fail(path, "must be a JSON object");
    for (const auto& item : object.items()) {
      bool known = false;
      for (std::string_view key : keys) known = known || key == item.key();
      if (!known) Fail(path, "unknown key \"" + item.key() + "\"");
    }
  }

  // A missing key means no entries. Each entry is handed on with its place in the array, such as
  // "chests[0]", which the messages use.
  void ForEach(const Json& root, const char* key,
               void (SidecarReader::*apply)(const Json&, const std::string&)) {
    if (!root.contains(key)) return;
    const Json& entries = root.at(key);
    if (!entries.is_array()) Fail(key, "must be a JSON array");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      (this->*apply)(entries.at(i), std::string(key) + "[" + std::to_string(i) + "]");
    }
  }

  // Takes only numbers written as integers: 2.0 is stored as a floating-point value and is
  // refused.
  std::int64_t Integer(const Json& object, const char* key, const std::string& path) const {
    if (!object.contains(key)) Fail(path, "needs \"" + std::string(key) + "\"");
    const Json& value = object.at(key);
    if (!value.is_number_integer()) Fail(path, "\"" + std::string(key) + "\" must be a whole number");
    // Large unsigned values are cut to 2147483648, one past the int range, so the callers' range
    // checks refuse them. Converted directly, 18446744073709551615 would become -1.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{kIntMax}) {
      return kIntMax + 1LL;
    }
    return value.get<std::int64_t>();
  }

  // Low is 1 for a lock's step and 0 for IDs, slots and coins. The upper limit ensures that the
  // cast to int keeps the value.
  int IntegerIn(const Json& object, const char* key, const std::string& path, int low) const {
    const std::int64_t value = Integer(object, key, path);
    if (value < low || value > kIntMax) {
      Fail(path, fmt::format("\"{}\" must be a whole number from {} to {}", key, low, kIntMax));
    }
    return static_cast<int>(value);
  }

  // The result may be used as an index into the level's columns: with three columns, 0 to 2 pass
  // and 3 or -1 throws. The comparison is signed so that a negative number is not taken for a huge
  // one.
  int ColumnOf(const Json& object, const char* key, const std::string& path) const {
    const std::int64_t column = Integer(object, key, path);
    const std::size_t count = level_.columns.size();
    if (column < 0 || column >= static_cast<std::int64_t>(count)) {
      Fail(path, "column " + std::to_string(column) + " does not exist (the table has " +
                     Count(count, "tower") + ", Tower 0 to " + ColumnName(static_cast<int>(count) - 1) + ")");
    }
    return static_cast<int>(column);
  }

  // The caller passes the count because it differs: locks number the upgrade floors too, while
  // templates, chests and path slots reach only the ordinary floors.
  std::size_t FloorOf(const Json& object, const std::string& path, int column, std::size_t count) const {
    const std::int64_t floor = Integer(object, "floor", path);
    if (floor < 0 || floor >= static_cast<std::int64_t>(count)) {
      // The range is left out for a column without floors, where count - 1 would wrap around.
      Fail(path, ColumnName(column) + " has no floor " + std::to_string(floor) + " (it has " +
                     Count(count, "floor") + (count > 0 ? ", 0 to " + std::to_string(count - 1) : "") + ")");
    }
    return static_cast<std::size_t>(floor);
  }

  // Throws when the pair is already in the set; `what` completes the message "a second ...".
  void Once(std::set<std::pair<int, std::size_t>>& seen, int column, std::size_t index,
            const std::string& path, const std::string& what) const {
    if (!seen.insert({column, index}).second) Fail(path, "a second " + what);
  }

  void CheckTemplate(int groupID, int prefabID, const std::string& path) const {
    const std::string problem = templates_.Check(groupID, prefabID);
    if (!problem.empty()) Fail(path, problem);
  }

  // Sets the flag on every column, not just the named one, so a finish set earlier is cleared and
  // exactly one remains.
  void ApplyFinish(const Json& root) {
    const int finish = ColumnOf(root, "finishColumn", "finishColumn");
    for (std::size_t c = 0; c < level_.columns.size(); ++c) {
      level_.columns[c].finishTower = static_cast<int>(c) == finish;
    }
  }

  void ApplyColumn(const Json& entry, const std::string& path) {
    CheckKeys(entry, path, {"column", "groupID", "add_GroupID", "add_PrefabID"});
    const int c = ColumnOf(entry, "column", path);
    Once(columnsSeen_, c, 0, path, "entry for " + ColumnName(c));
    LevelColumn& column = level_.columns[static_cast<std::size_t>(c)];
    if (entry.contains("groupID")) {
      const int group = IntegerIn(entry, "groupID", path, 0);
      // The family is checked before any floor is changed. Check is called here for its message,
      // with prefab 0 as a filler.
      if (group >= static_cast<int>(templates_.perFamily.size())) {
        Fail(path, templates_.Check(group, 0));
      }
      for (LevelFloor& floor : column.floors) floor.groupID = group;
    }
    if (entry.contains("add_GroupID")) column.add_GroupID = IntegerIn(entry, "add_GroupID", path, 0);
    if (entry.contains("add_PrefabID")) column.add_PrefabID = IntegerIn(entry, "add_PrefabID", path, 0);
    // Checked once both values are in place, since an entry may give only one and the pair then
    // includes the value the column already had.
    CheckTemplate(column.add_GroupID, column.add_PrefabID, path);
  }

  void ApplyTemplate(const Json& entry, const std::string& path) {
    CheckKeys(entry, path, {"column", "floor", "groupID", "prefabID"});
    const int c = ColumnOf(entry, "column", path);
    std::vector<LevelFloor>& floors = level_.columns[static_cast<std::size_t>(c)].floors;
    const std::size_t f = FloorOf(entry, path, c, floors.size());
    Once(templatesSeen_, c, f, path, "template for floor " + std::to_string(f) + " of " + ColumnName(c));
    // An entry that changes nothing is refused as a mistake.
    if (!entry.contains("groupID") && !entry.contains("prefabID")) {
      Fail(path, "names neither groupID nor prefabID");
    }
    LevelFloor& floor = floors[f];
    if (entry.contains("groupID")) floor.groupID = IntegerIn(entry, "groupID", path, 0);
    if (entry.contains("prefabID")) floor.prefabID = IntegerIn(entry, "prefabID", path, 0);
    // The pair is checked as it ends up, because a new groupID may not go with the prefabID that
    // was kept, or the reverse.
    CheckTemplate(floor.groupID, floor.prefabID, path);
  }

  // Floors are numbered through the ordinary ones and on into the upgrades. With 3 floors and 2
  // upgrades, floors 3 and 4 can be locked and floor 4 is towerUpgrades[1]; floors 0 to 2 are
  // refused with a message giving the run that can.
  void ApplyLock(const Json& entry, const std::string& path) {
    CheckKeys(entry, path, {"column", "floor", "lockComplateStep"});
    const int c = ColumnOf(entry, "column", path);
    LevelColumn& column = level_.columns[static_cast<std::size_t>(c)];
    const std::size_t rows = column.floors.size() + column.towerUpgrades.size();
    const std::size_t f = FloorOf(entry, path, c, rows);
    if (f < column.floors.size()) {
      const std::string run =
          column.towerUpgrades.empty()
              ? "; this column has none"
              : "; here floors " + std::to_string(column.floors.size()) + " to " + std::to_string(rows - 1);
      Fail(path,
           "floor " + std::to_string(f) + " of " + ColumnName(c) +
               " is not one of the column's upgrade floors (the Upgrade cells at the top of an enemy column" +
               run + ")");
    }
    Once(locksSeen_, c, f, path, "lock on floor " + std::to_string(f) + " of " + ColumnName(c));
    LevelTowerUpgrade& upgrade = column.towerUpgrades[f - column.floors.size()];
    upgrade.lockTower = true;
    upgrade.lockComplateStep = IntegerIn(entry, "lockComplateStep", path, 1);
  }

  // Entries are appended in file order, which becomes the order of the path, and the same slot may
  // appear twice. The slot number is only required to be 0 or more here.
  void ApplyPathSlot(const Json& entry, const std::string& path) {
    CheckKeys(entry, path, {"column", "floor", "slot"});
    const int c = ColumnOf(entry, "column", path);
    const std::size_t f = FloorOf(entry, path, c, level_.columns[static_cast<std::size_t>(c)].floors.size());
    level_.tutorialPath.push_back({c, static_cast<int>(f), IntegerIn(entry, "slot", path, 0)});
  }

  // A lesson needs the hero's start slot and at least one target; a path belongs to a tutorial level.
  void CheckTutorial(const Json& root) const {
    if (level_.tutorial && level_.tutorialPath.size() < 2) {
      // The message points at the path when the file has one that is too short, and at "tutorial"
      // when there is none.
      Fail(root.contains("tutorialPath") ? "tutorialPath" : "tutorial",
           "a tutorial level needs a \"tutorialPath\" of the hero's start slot and at least one target");
    }
    if (!level_.tutorial && !level_.tutorialPath.empty()) {
      Fail("tutorialPath", "belongs to a tutorial level (\"tutorial\": true)");
    }
  }

  void ApplyChest(const Json& entry, const std::string& path) {
    CheckKeys(entry, path, {"column", "floor", "figure", "coin"});
    const int c = ColumnOf(entry, "column", path);
    std::vector<LevelFloor>& floors = level_.columns[static_cast<std::size_t>(c)].floors;
    const std::size_t f = FloorOf(entry, path, c, floors.size());
    std::vector<LevelFigure>& figures = floors[f].figures;
    const std::int64_t figure = Integer(entry, "figure", path);
    if (figure < 0 || figure >= static_cast<std::int64_t>(figures.size())) {
      Fail(path, "floor " + std::to_string(f) + " of " + ColumnName(c) + " has no figure " +
                     std::to_string(figure) + " (it holds " + Count(figures.size(), "figure") + ")");
    }
    LevelFigure& carrier = figures[static_cast<std::size_t>(figure)];
    // The optional itself marks a chest already given, so no set of seen figures is needed; a
    // chest with 0 coins counts too.
    if (carrier.chestCoin)
      Fail(path, "a second chest on figure " + std::to_string(figure) + " of floor " + std::to_string(f) +
                     " of " + ColumnName(c));
    carrier.chestCoin = IntegerIn(entry, "coin", path, 0);
  }

  // The name, templates and level are held by reference and must outlive the reader.
  const std::string& name_;
  const FloorTemplateCounts& templates_;
  LevelFile& level_;
  // Keyed by column and floor; columnsSeen_ has 0 in place of the floor.
  std::set<std::pair<int, std::size_t>> columnsSeen_, templatesSeen_, locksSeen_;
};

// What the writer leaves out because the reader fills it in by itself.
int DefaultGroupID(const LevelFile& level, std::size_t column) {
  return static_cast<int>(column) == level.PlayerColumn() ? kPlayerGroupID : kEnemyGroupID;
}

// Compares with a freshly made LevelColumn. A column's groupID is not written here: WriteTemplates
// gives it floor by floor, so three floors in an unusual group become three template entries.
void WriteColumnSettings(const LevelFile& level, Json& root) {
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const LevelColumn& column = level.columns[c];
    Json entry = {{"column", c}};
    if (column.add_GroupID != LevelColumn{}.add_GroupID) entry["add_GroupID"] = column.add_GroupID;
    if (column.add_PrefabID != LevelColumn{}.add_PrefabID) entry["add_PrefabID"] = column.add_PrefabID;
    // The entry starts with its column, so a size above 1 means that some setting differs. The
    // first push_back turns the missing key into an array, so a list without entries never appears
    // in the file.
    if (entry.size() > 1) root["columns"].push_back(entry);
  }
}

void WriteTemplates(const LevelFile& level, Json& root) {
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const std::vector<LevelFloor>& floors = level.columns[c].floors;
    for (std::size_t f = 0; f < floors.size(); ++f) {
      Json entry = {{"column", c}, {"floor", f}};
      if (floors[f].groupID != DefaultGroupID(level, c)) entry["groupID"] = floors[f].groupID;
      // The default prefab is worked out from the floor itself, so it can differ between floors of
      // one column.
      if (floors[f].prefabID != DefaultPrefabID(floors[f])) entry["prefabID"] = floors[f].prefabID;
      if (entry.size() > 2) root["templates"].push_back(entry);
    }
  }
}

void WriteLocks(const LevelFile& level, Json& root) {
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const LevelColumn& column = level.columns[c];
    for (std::size_t k = 0; k < column.towerUpgrades.size(); ++k) {
      const LevelTowerUpgrade& upgrade = column.towerUpgrades[k];
      // Reverses the numbering of ApplyLock: upgrade 1 above 3 ordinary floors is written as floor
      // 4.
      const std::size_t floor = column.floors.size() + k;
      const std::string where = ColumnName(static_cast<int>(c)) + ", floor " + std::to_string(floor) + ": ";
      if (!upgrade.lockTower) {
        // An entry in "locks" always sets the lock, so a step without one could not be written and
        // would be lost; it is refused instead.
        if (upgrade.lockComplateStep != 0) throw LevelFileError(where + "lockComplateStep without a lock");
        continue;
      }
      if (upgrade.lockComplateStep < 1) {
        throw LevelFileError(where + "a lock needs lockComplateStep of at least 1");
      }
      root["locks"].push_back(
          {{"column", c}, {"floor", floor}, {"lockComplateStep", upgrade.lockComplateStep}});
    }
  }
}

void WriteChests(const LevelFile& level, Json& root) {
  for (std::size_t c = 0; c < level.columns.size(); ++c) {
    const std::vector<LevelFloor>& floors = level.columns[c].floors;
    for (std::size_t f = 0; f < floors.size(); ++f) {
      for (std::size_t k = 0; k < floors[f].figures.size(); ++k) {
        const std::optional<int>& coin = floors[f].figures[k].chestCoin;
        // No value means no chest, while a value of 0 is a chest and is written.
        if (!coin) continue;
        // ApplyChest takes only coins from 0 up, so a negative count would give a file that cannot
        // be read back.
        if (*coin < 0) {
          throw LevelFileError(ColumnName(static_cast<int>(c)) + ", floor " + std::to_string(f) +
                               ": a chest with a negative coin count");
        }
        root["chests"].push_back({{"column", c}, {"floor", f}, {"figure", k}, {"coin", *coin}});
      }
    }
  }
}

}  // namespace

void ApplySidecar(std::string_view text, const std::string& sidecarName, const FloorTemplateCounts& templates,
                  LevelFile& level) {
  // The whole text is parsed before the level is touched, so malformed JSON leaves the level as it
  // was.
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& error) {
    // Mostly parse_error, but a number too large for a double is reported as out_of_range.
    throw LevelFileError(sidecarName + ": malformed JSON: " + error.what());
  }
  SidecarReader(sidecarName, templates, level).Apply(root);
}

std::optional<std::string> WriteSidecar(const LevelFile& level) {
  int finishCount = 0;
  for (const LevelColumn& column : level.columns) finishCount += column.finishTower ? 1 : 0;
  // This also rules out a level without columns, which the call to back() below depends on.
  if (finishCount != 1) {
    throw LevelFileError("a level has exactly one finish column, this one has " +
                         std::to_string(finishCount));
  }
  Json root = Json::object();
  if (!level.columns.back().finishTower) root["finishColumn"] = level.FinishColumn();
  // The same rule as CheckTutorial: a tutorial needs two slots or more, any other level none.
  if (level.tutorial ? level.tutorialPath.size() < 2 : !level.tutorialPath.empty()) {
    throw LevelFileError(
        "a tutorial level needs a path of the hero's start slot and at least one target, and only a tutorial "
        "level has one");
  }
  if (level.tutorial) root["tutorial"] = true;
  for (const LevelSlotRef& slot : level.tutorialPath)
    root["tutorialPath"].push_back({{"column", slot.column}, {"floor", slot.floor}, {"slot", slot.slot}});
  WriteColumnSettings(level, root);
  WriteTemplates(level, root);
  WriteLocks(level, root);
  WriteChests(level, root);
  // Every key is added only when there is something to say, so an empty root means that no sidecar
  // is needed.
  if (root.empty()) return std::nullopt;
  return root.dump(2) + "\n";
}

}  // namespace content
