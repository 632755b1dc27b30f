/*
 * Turns an author's description of a level into a table and an optional sidecar that the level
 * reader accepts. Text or JSON is parsed into towers of entries, named operations rework those
 * towers in place, and WriteDraft renders the table, reads it as a level, adds what only the
 * sidecar can hold and reads both back. RunOperations seeds the shared random generator and
 * WriteDraft goes on drawing from it, so repeatable files need the two in that order with no other
 * draw between. Parsing reports failure through an error text, while WriteDraft throws.
 */
#include "app/author/LevelDraft.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "content/LevelFileReader.h"
#include "content/LevelSidecar.h"
#include "content/NumberText.h"
#include "content/TableText.h"
#include "content/TowerBuilder.h"
#include "engine/Json.h"
#include "engine/Random.h"

namespace app::author {

namespace {

using content::CSVCreator;
using ItemType = CSVCreator::ItemType;
using FloorData = CSVCreator::CSV_FloorData;

constexpr ItemType kKinds[] = {ItemType::Null, ItemType::Start,    ItemType::End,
                               ItemType::Add,  ItemType::Multiple, ItemType::Percent};

std::optional<ItemType> KindNamed(std::string_view name) {
  for (ItemType kind : kKinds) {
    if (CSVCreator::ItemTypeName(kind) == name) return kind;
  }
  return std::nullopt;
}

// The index of the first entry of the run of upgrades that ends `tower` (never entry 0); the size when none.
std::size_t TopRunStart(const std::vector<FloorData>& floors) {
  // Walks down from the top while the entries are upgrades and stops at 1 at the lowest. With five
  // entries of which the last two are upgrades it goes 5, 4, 3 and returns 3. An empty tower
  // returns 0, which is also its size, so compare the result with the size before indexing.
  std::size_t start = floors.size();
  while (start >= 2 && CSVCreator::IsUpgrade(floors[start - 1].upgradeType)) --start;
  return start;
}

// The entries in the order the hero meets them. The hero clears the towers in order and takes a tower's
// upgrades when it takes the tower over; a locked upgrade arrives only after `step` fights on the next tower.
std::vector<FloorData*> PlayOrder(LevelDraft& draft) {
  // The result points into the draft's own vectors, so it holds only until a tower gains or loses
  // entries. Example: tower 1 is Null, Null, Add=20 with a lock of step 2, and tower 2 is three
  // Nulls. The order is then both Nulls of tower 1, two Nulls of tower 2, the Add, and the last
  // Null.
  std::vector<CSVCreator::CSV_TowerData>& towers = draft.creator.towerDatas;
  struct Deferred {
    FloorData* entry = nullptr;
    int afterFights = 0;
  };
  // Indexed by the tower whose fights bring the key: the one after the locked tower.
  std::vector<Deferred> deferred(towers.size() + 1);
  for (const DraftLock& lock : draft.locks) {
    // A lock on a column that does not exist is passed over here; WriteDraft is where it is
    // refused.
    if (lock.column < 0 || static_cast<std::size_t>(lock.column) >= towers.size()) continue;
    std::vector<FloorData>& floors = towers[static_cast<std::size_t>(lock.column)].floorDatas;
    const std::size_t first = TopRunStart(floors);
    // Only the lowest upgrade of the run is held back, and those above it stay in their tower's
    // turn. With two locks on one column the later step replaces the earlier.
    if (first < floors.size())
      deferred[static_cast<std::size_t>(lock.column) + 1] = {&floors[first], lock.step};
  }
  std::vector<FloorData*> order;
  for (std::size_t t = 0; t < towers.size(); ++t) {
    Deferred arriving = deferred[t];
    int fights = 0;
    for (FloorData& entry : towers[t].floorDatas) {
      // The held-back entry is skipped in its own tower because the next tower's turn adds it;
      // otherwise it would stand in the order twice.
      if (&entry == deferred[t + 1].entry) continue;
      order.push_back(&entry);
      // Only Null entries count as fights. The count is raised before the comparison, so step 1
      // places the upgrade right after the first Null.
      if (entry.upgradeType == ItemType::Null && ++fights == arriving.afterFights && arriving.entry) {
        order.push_back(arriving.entry);
        arriving.entry = nullptr;
      }
    }
    // A step below 1 or above the number of Nulls is never met, so the upgrade follows the tower's
    // last entry and none is lost.
    if (arriving.entry) order.push_back(arriving.entry);
  }
  // A lock on the last tower has no later tower to bring its key, which is why `deferred` has one
  // slot more than there are towers.
  if (deferred[towers.size()].entry) order.push_back(deferred[towers.size()].entry);
  return order;
}

std::vector<FloorData*> AllEntries(LevelDraft& draft) {
  std::vector<FloorData*> entries;
  for (auto& tower : draft.creator.towerDatas) {
    for (FloorData& entry : tower.floorDatas) entries.push_back(&entry);
  }
  return entries;
}

bool ReadInt(const engine::Json& json, const char* member, int& out, std::string* error,
             const std::string& at) {
  const auto it = json.find(member);
  if (it == json.end() || !it->is_number_integer()) {
    *error = fmt::format("{}: \"{}\" is missing or not a whole number", at, member);
    return false;
  }
  out = it->get<int>();
  return true;
}

bool OnlyKeys(const engine::Json& json, std::initializer_list<const char*> keys, std::string* error,
              const std::string& at) {
  for (const auto& item : json.items()) {
    if (std::find_if(keys.begin(), keys.end(), [&item](const char* k) { return item.key() == k; }) ==
        keys.end()) {
      *error = fmt::format("{}: unknown key \"{}\"", at, item.key());
      return false;
    }
  }
  return true;
}

bool ReadTowers(const engine::Json& towers, LevelDraft& draft, std::string* error) {
  if (!towers.is_array()) {
    *error = "\"towers\" is not a list";
    return false;
  }
  for (std::size_t t = 0; t < towers.size(); ++t) {
    std::string entries;
    if (towers[t].is_string()) {
      entries = towers[t].get<std::string>();
    } else if (towers[t].is_array()) {
      for (std::size_t e = 0; e < towers[t].size(); ++e) {
        if (!towers[t][e].is_string()) {
          *error = fmt::format("towers[{}][{}] is not an entry text", t, e);
          return false;
        }
        // The list form is joined into the comma form, so both go through ParseDraftTower under
        // the same rules; one string of the list may itself hold several entries.
        if (e > 0) entries += ',';
        entries += towers[t][e].get<std::string>();
      }
    } else {
      *error = fmt::format("towers[{}] is neither a text nor a list of entries", t);
      return false;
    }
    std::string why;
    std::optional<CSVCreator::CSV_TowerData> tower = ParseDraftTower(entries, &why);
    if (!tower) {
      *error = fmt::format("towers[{}]: {}", t, why);
      return false;
    }
    draft.creator.towerDatas.push_back(std::move(*tower));
  }
  return true;
}

// Reads the list `member` of objects whose members are the whole numbers `keys`, passing each object's
// numbers, in the order of `keys`, to `read`. An absent list is empty.
bool ReadNumberObjects(const engine::Json& json, const char* member, std::initializer_list<const char*> keys,
                       const std::function<void(const std::vector<int>&)>& read, std::string* error) {
  const auto it = json.find(member);
  if (it == json.end()) return true;
  if (!it->is_array()) {
    *error = fmt::format("\"{}\" is not a list", member);
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const std::string at = fmt::format("{}[{}]", member, i);
    const engine::Json& object = (*it)[i];
    if (!object.is_object()) {
      *error = at + " is not an object";
      return false;
    }
    if (!OnlyKeys(object, keys, error, at)) return false;
    std::vector<int> numbers;
    for (const char* key : keys) {
      numbers.push_back(0);
      if (!ReadInt(object, key, numbers.back(), error, at)) return false;
    }
    read(numbers);
  }
  return true;
}

// The numbers arrive in key order, so each key list must match the order in which n is used below
// it. The chain stops at the first failure, which keeps that failure's error text.
bool ReadLocksChestsAndPath(const engine::Json& json, LevelDraft& draft, std::string* error) {
  return ReadNumberObjects(
             json, "locks", {"column", "step"},
             [&draft](const std::vector<int>& n) {
               draft.locks.push_back({n[0], n[1]});
             },
             error) &&
         ReadNumberObjects(
             json, "chests", {"column", "coin"},
             [&draft](const std::vector<int>& n) {
               draft.chests.push_back({n[0], n[1]});
             },
             error) &&
         ReadNumberObjects(
             json, "tutorialPath", {"column", "floor", "slot"},
             [&draft](const std::vector<int>& n) {
               draft.tutorialPath.push_back({n[0], n[1], n[2]});
             },
             error);
}

bool ReadFlag(const engine::Json& json, const char* member, bool& out, std::string* error) {
  const auto it = json.find(member);
  // An absent flag leaves `out` alone, so the default in LevelDraft stands: boss true, tutorial
  // false.
  if (it == json.end()) return true;
  if (!it->is_boolean()) {
    *error = fmt::format("\"{}\" is not true or false", member);
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadOps(const engine::Json& json, LevelDraft& draft, std::string* error) {
  const auto it = json.find("ops");
  if (it == json.end()) return true;
  if (!it->is_array()) {
    *error = "\"ops\" is not a list";
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    std::string why;
    if (!(*it)[i].is_string() || !IsDraftOperation((*it)[i].get<std::string>(), &why)) {
      *error = fmt::format("ops[{}]: {}", i, why.empty() ? "not an operation name" : why);
      return false;
    }
    draft.ops.push_back((*it)[i].get<std::string>());
  }
  return true;
}

int BaseCount(const std::string& op) {
  // Expects an operation that IsDraftOperation has accepted: it skips the five characters of the
  // prefix, so base=3 gives 3, and std::stoi throws when no number follows.
  return std::stoi(op.substr(5));
}

// The floor of column `c` whose enemies together are the strongest; -1 when the column has none.
int StrongestFloor(const content::LevelColumn& column) {
  int best = -1;
  // Starting at -1 lets a floor whose health sums to 0 still be chosen. The strict comparison
  // below keeps the lowest floor on a tie, so sums of 30, 45, 45 give floor 1.
  long long bestSum = -1;
  for (std::size_t f = 0; f < column.floors.size(); ++f) {
    const content::LevelFloor& floor = column.floors[f];
    if (floor.cell != content::CellKind::Enemy && floor.cell != content::CellKind::Boss) continue;
    long long sum = 0;
    for (const content::LevelFigure& figure : floor.figures) sum += figure.healt;
    if (sum > bestSum) {
      bestSum = sum;
      best = static_cast<int>(f);
    }
  }
  return best;
}

void ApplyLocksAndChests(const LevelDraft& draft, content::LevelFile& level) {
  for (const DraftLock& lock : draft.locks) {
    if (lock.column < 0 || static_cast<std::size_t>(lock.column) >= level.columns.size() ||
        level.columns[static_cast<std::size_t>(lock.column)].towerUpgrades.empty()) {
      throw content::LevelFileError(
          fmt::format("lock on Tower {}: the tower has no upgrade floors of its own", lock.column));
    }
    content::LevelTowerUpgrade& upgrade =
        level.columns[static_cast<std::size_t>(lock.column)].towerUpgrades[0];
    upgrade.lockTower = true;
    upgrade.lockComplateStep = lock.step;
  }
  for (const DraftChest& chest : draft.chests) {
    // A missing column gives the same -1 as a tower without enemies. The coins go to the first
    // figure of the chosen floor, whichever figure on it is strongest.
    const int floor = chest.column >= 0 && static_cast<std::size_t>(chest.column) < level.columns.size()
                          ? StrongestFloor(level.columns[static_cast<std::size_t>(chest.column)])
                          : -1;
    if (floor < 0) {
      throw content::LevelFileError(fmt::format("chest on Tower {}: the tower has no enemy", chest.column));
    }
    level.columns[static_cast<std::size_t>(chest.column)]
        .floors[static_cast<std::size_t>(floor)]
        .figures[0]
        .chestCoin = chest.coin;
  }
}

}  // namespace

// `error` must not be null, since failures write to it without a test. Blanks are trimmed at the
// ends only, so Add=20 splits into Add and 20, while a blank before the sign makes the name
// unknown.
std::optional<FloorData> ParseDraftEntry(std::string_view text, std::string* error) {
  const std::string_view trimmed = content::TrimBlank(text);
  const std::size_t equals = trimmed.find('=');
  const std::string_view name = trimmed.substr(0, equals);
  const std::optional<ItemType> kind = KindNamed(name);
  if (!kind) {
    *error = fmt::format("\"{}\" is no entry (Null, Start=V, End, Add=V, Multiple=V or Percent=V)", trimmed);
    return std::nullopt;
  }
  FloorData entry{"", *kind, 0.0f, 0.0f};
  // Null works both ways: bare it gets the value 0, and Null=50 goes on to the number check. End
  // must be bare, and the other kinds need a value.
  if (equals == std::string_view::npos) {
    if (*kind == ItemType::Null || *kind == ItemType::End) return entry;
    *error = fmt::format("\"{}\" needs a value ({}=V)", trimmed, name);
    return std::nullopt;
  }
  const std::string_view number = trimmed.substr(equals + 1);
  const std::optional<double> value = content::ParseDecimal(number);
  if (*kind == ItemType::End || !value || std::fabs(*value) > 1e9) {
    *error =
        fmt::format("\"{}\": {}", trimmed,
                    *kind == ItemType::End ? "End takes no value" : "the value is no number up to 1E+09");
    return std::nullopt;
  }
  entry.value = static_cast<float>(*value);
  return entry;
}

std::optional<CSVCreator::CSV_TowerData> ParseDraftTower(std::string_view entries, std::string* error) {
  CSVCreator::CSV_TowerData tower;
  if (content::TrimBlank(entries).empty()) return tower;
  for (std::string_view part : content::SplitAt(entries, ',')) {
    std::optional<FloorData> entry = ParseDraftEntry(part, error);
    if (!entry) return std::nullopt;
    tower.floorDatas.push_back(*entry);
  }
  return tower;
}

bool ParseDraftJson(std::string_view text, LevelDraft& draft, std::string* error) {
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    *error = "it is not a JSON object";
    return false;
  }
  if (!OnlyKeys(*json, {"towers", "ops", "seed", "boss", "tutorial", "tutorialPath", "locks", "chests"},
                error, "description"))
    return false;
  const auto towers = json->find("towers");
  if (towers == json->end()) {
    *error = "\"towers\" is missing";
    return false;
  }
  // Filled apart from `draft` and moved over at the end, so a failure at any member leaves the
  // caller's draft as it was. A success replaces all of it, with defaults for absent keys.
  LevelDraft read;
  if (!ReadTowers(*towers, read, error) || !ReadOps(*json, read, error) ||
      !ReadFlag(*json, "boss", read.boss, error) || !ReadFlag(*json, "tutorial", read.tutorial, error) ||
      !ReadLocksChestsAndPath(*json, read, error)) {
    return false;
  }
  if (const auto seed = json->find("seed"); seed != json->end()) {
    // The range is checked at 64 bits before narrowing; 4294967296 would otherwise wrap to 0.
    if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xffffffffu) {
      *error = "\"seed\" is not a whole number from 0 to 4294967295";
      return false;
    }
    read.seed = seed->get<std::uint32_t>();
  }
  draft = std::move(read);
  return true;
}

bool IsDraftOperation(const std::string& op, std::string* error) {
  if (op == "balance" || op == "upgrade" || op == "shuffle" || op == "clear") return true;
  // Exactly one digit passes: base= is too short and base=12 too long. The cast matters because
  // std::isdigit is undefined for negative char values.
  if (op.starts_with("base=") && op.size() > 5 && op.size() <= 6 &&
      std::isdigit(static_cast<unsigned char>(op[5]))) {
    return true;
  }
  *error = fmt::format("\"{}\" is no operation (balance, upgrade, shuffle, clear, base=N with N 0 to 9)", op);
  return false;
}

void RunOperation(LevelDraft& draft, const std::string& op) {
  if (op == "balance") {
    // The order is built anew for each balance, because an operation such as base=N moves entries
    // and would leave older pointers dangling.
    CSVCreator::CalculateItems(PlayOrder(draft));
  } else if (op == "upgrade") {
    draft.creator.CalculateUpgrade();
  } else if (op == "shuffle") {
    draft.creator.ShuffleFloor();
  } else if (op == "clear") {
    CSVCreator::ClearItems(AllEntries(draft));
  } else if (op.starts_with("base=")) {
    for (auto& tower : draft.creator.towerDatas) {
      // The End entries go in front, so the existing ones move up: base=2 turns Null, Add=20 into
      // End, End, Null, Add=20.
      tower.floorDatas.insert(tower.floorDatas.begin(), static_cast<std::size_t>(BaseCount(op)),
                              FloorData{"", ItemType::End, 0.0f, 0.0f});
    }
  }
  draft.creator.WriteDataInformation();
}

void RunOperations(LevelDraft& draft) {
  // Seeded once for the whole list, so the draws of one operation depend on those before it and
  // reordering `ops` can change the result.
  engine::Random::InitState(draft.seed);
  for (const std::string& op : draft.ops) RunOperation(draft, op);
}

WrittenLevel WriteDraft(const LevelDraft& draft, const std::string& name) {
  WrittenLevel written;
  written.table = draft.creator.CSVDataString();
  if (!draft.boss) {
    // The creator marks the last entry of the last tower as the boss; the same number as a plain enemy.
    if (const std::size_t at = written.table.rfind("Boss="); at != std::string::npos) {
      // Swaps the five characters of the label and keeps the number after it: Boss=120 becomes
      // Muscle=120.
      written.table.replace(at, 5, "Muscle=");
    }
  }
  const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  // Read first without a sidecar, because locks and chests are placed on the columns, upgrades and
  // figures the reader builds from the table.
  content::LevelFile level =
      content::ReadLevelFile({name + ".csv", written.table, name + ".json", std::nullopt}, templates);
  ApplyLocksAndChests(draft, level);
  level.tutorial = draft.tutorial;
  for (const DraftSlot& slot : draft.tutorialPath)
    level.tutorialPath.push_back({slot.column, slot.floor, slot.slot});
  written.sidecar = content::WriteSidecar(level);
  // Read back as the game will, so a draft that does not make a level fails here and not in play.
  const content::LevelFile check =
      content::ReadLevelFile({name + ".csv", written.table, name + ".json", written.sidecar}, templates);
  if (std::string misfit = content::CheckLevelTemplates(check, name + ".csv"); !misfit.empty()) {
    throw content::LevelFileError(misfit);
  }
  return written;
}

}  // namespace app::author
