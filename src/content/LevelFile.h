#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

/// The operation of an upgrade; the same members and values as the game's upgrade type, so a builder casts.
enum class UpgradeType : std::int32_t { Null = 0, Add = 1, Multiple = 2, Percent = 3 };

/// The template of floors inserted during play when the sidecar names none: the upgrade floor, whose single
/// slot in the middle is strictly the nearest to a pick-up created where the floor is inserted.
inline constexpr int kInsertedFloorPrefabID = 3;

/// What one cell of a level table says stands on its floor.
enum class CellKind {
  Empty,    ///< an empty cell below the column's top entry: a floor with nothing on it
  Player,   ///< "Player=V": the hero's starting floor
  Enemy,    ///< "Normal=V", "Fat=V", "Muscle=V", or a pair "Normal=P/Fat=Q", "Muscle=P/Fat=Q"
  Boss,     ///< "Boss=V": one boss
  Upgrade,  ///< "Upgrade=+=V", "Upgrade=x=V", "Upgrade=%=V": a pick-up lying on the floor
};

/// The look and role of a figure.
enum class FigureKind { Player, Normal, Fat, Muscle, Boss };

/// One figure standing on a floor.
struct LevelFigure {
  FigureKind kind = FigureKind::Normal;
  int healt = 0;                 ///< the figure's health (for an enemy also its damage); never negative
  std::optional<int> chestCoin;  ///< the coins of a chest that this figure carries; none without a chest

  bool operator==(const LevelFigure&) const = default;
};

/// An upgrade's operation and operand.
struct LevelUpgrade {
  UpgradeType upgradeType = UpgradeType::Null;
  float value = 0;

  bool operator==(const LevelUpgrade&) const = default;
};

/// One floor a column has when the level starts, bottom first; becomes the column's `TowerData` record.
struct LevelFloor {
  CellKind cell = CellKind::Empty;
  std::vector<LevelFigure> figures;  ///< Player: the hero; Enemy: one or two; Boss: one; otherwise none
  LevelUpgrade upgrade;              ///< the pick-up of an Upgrade floor; Null type on every other floor
  int groupID = 0;                   ///< floor family in the template catalogue (1: the hero's family)
  int prefabID = 0;                  ///< template index within the family

  bool operator==(const LevelFloor&) const = default;
};

/// One upgrade floor inserted when the hero takes the column over; becomes a `TowerUpgradeData` record.
struct LevelTowerUpgrade {
  bool lockTower = false;  ///< the upgrade floor carries a lock
  int lockComplateStep =
      0;  ///< floors won after which the lock's key arrives; at least 1 with a lock, else 0
  float value = 0;
  UpgradeType upgradeType = UpgradeType::Null;

  bool operator==(const LevelTowerUpgrade&) const = default;
};

/// One tower column.
struct LevelColumn {
  std::vector<LevelFloor> floors;                ///< the floors at the start, index 0 at the bottom
  std::vector<LevelTowerUpgrade> towerUpgrades;  ///< in insertion order; always empty on the hero's column
  bool finishTower = false;                      ///< the column that watches for the end of the level
  int add_GroupID = 1;                           ///< family of floors inserted during play
  int add_PrefabID = kInsertedFloorPrefabID;     ///< template index of floors inserted during play

  bool operator==(const LevelColumn&) const = default;
};

/// One slot of a floor that the level has at its start: column and floor as in the table, `slot` the
/// index in the floor's slot list.
struct LevelSlotRef {
  int column = 0;
  int floor = 0;
  int slot = 0;

  bool operator==(const LevelSlotRef&) const = default;
};

/// A level as its file says it: the columns in table order and the level-wide options.
struct LevelFile {
  std::vector<LevelColumn> columns;
  bool tutorial = false;  ///< the level teaches the drag gesture
  /// The lesson of a tutorial level: the hero's start slot, then the target slot of each move.
  std::vector<LevelSlotRef> tutorialPath;

  /// Index of the column whose floors hold the hero, or -1 when none does.
  int PlayerColumn() const;
  /// Index of the first column marked as the finish column, or -1 when none is.
  int FinishColumn() const;

  bool operator==(const LevelFile&) const = default;
};

/// The floor family of the hero's side.
inline constexpr int kPlayerGroupID = 1;
/// The floor family of enemy columns when the sidecar names none.
inline constexpr int kEnemyGroupID = 0;

/// The template index a floor gets when the sidecar names none: 1 for two enemies, 2 for a boss, else 0.
int DefaultPrefabID(const LevelFloor& floor);

/// Name of column `index` in the table header and in messages: "Tower 0", "Tower 1", ...
std::string ColumnName(int index);

/// How many floor templates each family of the catalogue holds: family g has templates 0 .. perFamily[g] - 1.
struct FloorTemplateCounts {
  std::vector<int> perFamily;

  /// Whether template `prefabID` of family `groupID` exists.
  bool Has(int groupID, int prefabID) const {
    return groupID >= 0 && static_cast<std::size_t>(groupID) < perFamily.size() && prefabID >= 0 &&
           prefabID < perFamily[static_cast<std::size_t>(groupID)];
  }
  /// Empty when template `prefabID` of family `groupID` exists, else the reason it does not. Inline, because
  /// start-up checks every floor of every level and nearly all of them exist.
  std::string Check(int groupID, int prefabID) const {
    return Has(groupID, prefabID) ? std::string() : WhyMissing(groupID, prefabID);
  }
  /// The reason template `prefabID` of family `groupID` does not exist.
  std::string WhyMissing(int groupID, int prefabID) const;
};

/// A level file that cannot be read, or a level that cannot be written; `what()` is the one message that says
/// what is wrong and where.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace content
