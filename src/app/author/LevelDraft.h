#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CSVCreator.h"

namespace app::author {

/// A locked upgrade: the first of the column upgrade floors of enemy column `column`, whose key arrives after
/// `step` floors won on the column after it.
struct DraftLock {
  int column = 0;
  int step = 1;
};

/// A chest of `coin` coins carried by the strongest enemy of column `column`.
struct DraftChest {
  int column = 0;
  int coin = 0;
};

/// One slot of a tutorial's lesson: column, floor and index in the floor's slot list.
struct DraftSlot {
  int column = 0;
  int floor = 0;
  int slot = 0;
};

/// A level as an author describes it to the tool: the creator's towers and entries, the operations to run
/// on them in order, and what the table cannot say (locks, chests, the tutorial, no boss).
struct LevelDraft {
  content::CSVCreator creator;
  /// In order: "balance", "upgrade", "shuffle", "clear" or "base=N" (see RunOperation).
  std::vector<std::string> ops;
  /// The seed of every random draw of the operations and the table writer.
  std::uint32_t seed = 1;
  /// The last entry of the last tower stands as the boss; without a boss it is an ordinary enemy.
  bool boss = true;
  bool tutorial = false;
  /// The lesson of a tutorial level: the hero's start slot, then the target of each move.
  std::vector<DraftSlot> tutorialPath;
  std::vector<DraftLock> locks;
  std::vector<DraftChest> chests;
};

/// A level as files: the table and, when it needs one, the sidecar.
struct WrittenLevel {
  std::string table;
  std::optional<std::string> sidecar;
};

/// One entry: a kind of CSVCreator::ItemType by name, with "=value" for every kind but End ("Start=100",
/// "Null", "Add=20", "Multiple=2", "Percent=50", "End"); an enemy's value may be left out (balance sets it).
/// None, with `error` naming the text, when it is no entry.
std::optional<content::CSVCreator::CSV_FloorData> ParseDraftEntry(std::string_view text, std::string* error);
/// A tower as entries separated by commas, entry 0 first; "" is a tower without entries.
std::optional<content::CSVCreator::CSV_TowerData> ParseDraftTower(std::string_view entries,
                                                                  std::string* error);
/// Reads a JSON description {"towers": [...], "ops": [...], "seed": N, "boss": bool, "tutorial": bool,
/// "tutorialPath": [{"column", "floor", "slot"}], "locks": [{"column", "step"}], "chests": [{"column",
/// "coin"}]} (every key but "towers" optional; a tower
/// is a string as ParseDraftTower takes or a list of entry strings) into `draft`. False, with `error`
/// naming the member at fault, on anything else.
bool ParseDraftJson(std::string_view text, LevelDraft& draft, std::string* error);

/// True when `op` names an operation RunOperation knows.
bool IsDraftOperation(const std::string& op, std::string* error);
/// Runs one operation on the draft: "balance" gives the enemies their health (CalculateItems over the
/// entries in the order the hero meets them: the towers in order, a locked upgrade after the fights that
/// bring its key), "upgrade" CalculateUpgrade, "shuffle" ShuffleFloor, "clear" ClearItems on every entry,
/// "base=N" N empty floors under the entries of every tower.
void RunOperation(LevelDraft& draft, const std::string& op);
/// Seeds the engine's generator with the draft's seed, then runs its operations in order.
void RunOperations(LevelDraft& draft);

/// The level files of the draft as it stands: the creator's table (the boss cell an ordinary "Muscle="
/// enemy without a boss) and a sidecar for locks, chests and the tutorial with its path. Draws the looks of
/// the enemies from the engine's generator. Throws content::LevelFileError naming what the level reader
/// refuses.
WrittenLevel WriteDraft(const LevelDraft& draft, const std::string& name);

}  // namespace app::author
