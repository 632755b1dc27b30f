#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content {

/// The editable model of a level's towers and floors that a level author works on: fills in the enemies'
/// health so the level can be won, moves and shuffles floors, labels the entries and writes the model out as
/// a level table. An authoring tool; nothing in the running game uses it.
class CSVCreator {
 public:
  /// The kind of a floor entry.
  enum class ItemType : std::int32_t {
    Null = 0,      ///< an enemy floor
    Start = 1,     ///< the hero's starting floor
    End = 2,       ///< an empty floor
    Add = 3,       ///< upgrade: add the value
    Multiple = 4,  ///< upgrade: multiply by the value
    Percent = 5,   ///< upgrade: add the value per cent
  };

  /// One entry of a tower.
  struct CSV_FloorData {
    /// The label shown to the author, written by WriteDataInformation.
    std::string className;
    ItemType upgradeType = ItemType::Null;
    /// The hero's starting health, an enemy's health, or an upgrade's operand.
    float value = 0.0f;
    /// The hero's health after this entry, written by CalculateItems.
    float totalValue = 0.0f;
  };

  /// One tower: its label and its entries, entry 0 on the first data row of the table.
  struct CSV_TowerData {
    std::string className;
    std::vector<CSV_FloorData> floorDatas;
  };

  /// The towers in column order.
  std::vector<CSV_TowerData> towerDatas;

  /// Runs the hero's health through `data` in order and gives every enemy that follows another entry 80 to
  /// 90 per cent of the health the hero has on reaching it (random draws of the engine's generator).
  static void CalculateItems(const std::vector<CSV_FloorData*>& data);
  /// The hero's health after one entry of `type` and `value` when it had `total`.
  static float CalculateItemType(ItemType type, float value, float total);
  /// Sets the value of every enemy entry and the total of every entry of `data` to 0.
  static void ClearItems(const std::vector<CSV_FloorData*>& data);
  /// For every tower from the second on: the upgrade entries below its top run of upgrades move, in order,
  /// to the end of the tower before it.
  void CalculateUpgrade();
  /// Shuffles every tower: enemies and the hero's entry first, the other entries after them; on the last
  /// tower the strongest enemy ends the first group.
  void ShuffleFloor();
  /// The level table of the model: the header, then one row per entry index. The last entry of the last
  /// tower is written as the boss; the look of every other enemy (and its split into two) is drawn at random.
  std::string CSVDataString() const;
  /// Refreshes the labels: "Tower 1", ... (from 1) and "<kind> <value> Total: <totalValue>".
  void WriteDataInformation();

  /// The health of the two enemies of an enemy entry of `value` split at `t` (0 to 1): the integer parts
  /// of t × value and (1 − t) × value, each rounded down to hundreds when it has 3 to 5 digits.
  static std::pair<int, int> TwoEnemyHealts(float value, float t);
  /// The name of `type` ("Null", "Start", ...); empty for a value outside the enum.
  static std::string ItemTypeName(ItemType type);
  /// True for Add, Multiple and Percent.
  static bool IsUpgrade(ItemType type);
};

}  // namespace content
