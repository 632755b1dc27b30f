// The shipped levels: every name in the level lists has a level file that reads without error and that the
// hero can win when it fights, column by column, the weakest floor it beats.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"

namespace content {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels";
// Plain floor, floor for two enemies, boss floor: in the enemies' family and in the hero's.
const FloorTemplateCounts kCatalogue = StandardCatalogueCounts();

// The hero's health after an upgrade: single-precision operation, truncated towards zero.
std::int64_t Upgrade(UpgradeType type, float value, std::int64_t healt) {
  const float h = static_cast<float>(healt);
  float result = h;
  if (type == UpgradeType::Add) result = value + h;
  if (type == UpgradeType::Multiple) result = value * h;
  if (type == UpgradeType::Percent) result = value * h / 100 + h;
  return std::fabs(result) < 1e18f ? static_cast<std::int64_t>(std::trunc(result)) : INT64_MAX;
}

struct Lock {
  int stepsLeft;
  LevelTowerUpgrade upgrade;
  std::string where;
};

// The sum of the enemies on `floor`.
std::int64_t EnemySum(const LevelFloor& floor) {
  std::int64_t enemies = 0;
  for (const LevelFigure& figure : floor.figures) enemies += figure.healt;
  return enemies;
}

// The hero, holding `healt`, clears column `c` as a player does: it takes the column's pick-ups, then fights
// the weakest floor it beats, again and again. A fight on a column of four floors or more removes the floor
// when the hero moves on (a step for the locks); a won fight on a column of three floors or fewer takes the
// column over, with its upgrade floors. Returns what goes wrong, or "" when the column is cleared.
std::string PlayColumn(const LevelColumn& column, int c, bool last, std::int64_t& healt,
                       std::vector<Lock>& locks) {
  std::vector<std::size_t> standing;
  for (std::size_t f = 0; f < column.floors.size(); ++f) {
    const LevelFloor& floor = column.floors[f];
    if (floor.cell == CellKind::Upgrade) {
      healt = Upgrade(floor.upgrade.upgradeType, floor.upgrade.value, healt);
    }
    if (!floor.figures.empty()) standing.push_back(f);
  }
  std::size_t count = column.floors.size();
  while (!standing.empty()) {
    // The weakest floor the hero beats; when it beats none, the weakest, which it loses to.
    auto next = std::min_element(standing.begin(), standing.end(), [&column](std::size_t a, std::size_t b) {
      return EnemySum(column.floors[a]) < EnemySum(column.floors[b]);
    });
    const std::size_t f = *next;
    const std::string where = ColumnName(c) + " floor " + std::to_string(f);
    const std::int64_t enemies = EnemySum(column.floors[f]);
    if (enemies > healt) {
      return where + ": the hero's " + std::to_string(healt) + " loses to " + std::to_string(enemies);
    }
    healt += enemies;
    standing.erase(next);
    if (healt > INT_MAX) return where + ": the hero's health leaves the range of an int";
    if (count <= 3) {
      if (!standing.empty()) return where + ": the column is taken over while enemies still stand on it";
      if (count < 2) return where + ": the column is taken over with fewer than 2 floors for its upgrades";
      for (const Lock& lock : locks) {
        if (lock.stepsLeft > 0) return lock.where + ": the lock never opens while its column is the hero's";
      }
      locks.clear();
      for (const LevelTowerUpgrade& upgrade : column.towerUpgrades) {
        if (upgrade.lockTower) {
          locks.push_back({upgrade.lockComplateStep, upgrade, ColumnName(c) + " upgrade"});
        } else {
          healt = Upgrade(upgrade.upgradeType, upgrade.value, healt);
        }
      }
      return "";
    }
    --count;
    for (Lock& lock : locks) {
      if (--lock.stepsLeft == 0) healt = Upgrade(lock.upgrade.upgradeType, lock.upgrade.value, healt);
    }
  }
  return last ? "" : ColumnName(c) + ": the column is never taken over, so the hero cannot move on";
}

// Plays the whole level: the hero's own pick-ups first, then the enemy columns nearest first.
std::string PlayThrough(const LevelFile& level) {
  const int hero = level.PlayerColumn();
  std::int64_t healt = 0;
  for (const LevelFloor& floor : level.columns[static_cast<std::size_t>(hero)].floors) {
    if (floor.cell == CellKind::Player) healt = floor.figures[0].healt;
  }
  for (const LevelFloor& floor : level.columns[static_cast<std::size_t>(hero)].floors) {
    if (floor.cell == CellKind::Upgrade) {
      healt = Upgrade(floor.upgrade.upgradeType, floor.upgrade.value, healt);
    }
  }
  std::vector<int> remaining;
  for (int c = 0; c < static_cast<int>(level.columns.size()); ++c) {
    if (c != hero) remaining.push_back(c);
  }
  std::vector<Lock> locks;
  int current = hero;
  while (!remaining.empty()) {
    auto next = std::min_element(remaining.begin(), remaining.end(), [current](int a, int b) {
      return std::abs(a - current) < std::abs(b - current);
    });
    current = *next;
    remaining.erase(next);
    std::string problem = PlayColumn(level.columns[static_cast<std::size_t>(current)], current,
                                     remaining.empty(), healt, locks);
    if (!problem.empty()) return problem;
  }
  for (const Lock& lock : locks) {
    if (lock.stepsLeft > 0) return lock.where + ": the lock never opens";
  }
  return "";
}

LevelFile ReadTable(const std::string& table, const std::optional<std::string>& sidecar = std::nullopt) {
  return ReadLevelFile({"play.csv", table, "play.json", sidecar}, kCatalogue);
}

TEST(LevelsContentTest, PlayThroughFindsLevelsThatCannotBeWon) {
  const std::string kLockAfterOneStep = R"({"locks": [{"column": 1, "floor": 3, "lockComplateStep": 1}]})";
  const struct {
    std::string table;
    std::optional<std::string> sidecar;
    std::string problem;
  } cases[] = {
      {"Tower 0,Tower 1\n,\nPlayer=100,\n,Normal=90\n,Fat=160", {}, ""},
      {"Tower 0,Tower 1\n,\nPlayer=100,\n,Normal=90\n,Fat=160\n,Fat=400",
       {},
       "Tower 1 floor 4: the hero's 350 loses to 400"},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,Normal=80,Normal=100\n,Normal=100,",
       {},
       "Tower 1 floor 0: the column is taken over while enemies still stand on it"},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,Normal=80,Normal=100",
       {},
       "Tower 1 floor 0: the column is taken over with fewer than 2 floors for its upgrades"},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,,\n,,\n,,\n,Normal=80,Normal=100",
       {},
       "Tower 1: the column is never taken over, so the hero cannot move on"},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,,\n,,\n,Normal=50,Normal=200\n,Upgrade=x=2,", {}, ""},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,,\n,,\n,Normal=50,Normal=200\n,Upgrade=x=2,", kLockAfterOneStep,
       "Tower 2 floor 2: the hero's 150 loses to 200"},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,,\n,,\n,Normal=50,Normal=100\n,Upgrade=x=2,Normal=400",
       kLockAfterOneStep, ""},
      {"Tower 0,Tower 1,Tower 2\nPlayer=100,,\n,,\n,Normal=50,Normal=100\n,Upgrade=x=2,",
       R"({"locks": [{"column": 1, "floor": 3, "lockComplateStep": 5}]})",
       "Tower 1 upgrade: the lock never opens while its column is the hero's"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayThrough(ReadTable(c.table, c.sidecar)), c.problem) << c.table;
}

TEST(LevelsContentTest, EveryListedLevelReadsAndCanBeWon) {
  std::ifstream in(kLevels / "lists.json");
  ASSERT_TRUE(in) << "no " << (kLevels / "lists.json");
  const nlohmann::json lists = nlohmann::json::parse(in);
  for (const char* list : {"controlVarientLevels", "aVarientLevels"}) {
    ASSERT_TRUE(lists.contains(list) && lists[list].is_array()) << list;
    EXPECT_FALSE(lists[list].empty()) << list;
    for (const nlohmann::json& name : lists[list]) {
      const std::filesystem::path table = kLevels / (name.get<std::string>() + ".csv");
      try {
        EXPECT_EQ(PlayThrough(LoadLevelFile(table, kCatalogue)), "") << table;
      } catch (const LevelFileError& error) {
        ADD_FAILURE() << error.what();
      }
    }
  }
}

}  // namespace
}  // namespace content
