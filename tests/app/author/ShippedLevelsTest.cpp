// The shipped levels as a player meets them: both lists, the level map's marks, the curve, and the bot
// winning every listed level headless without leaving an enemy standing on a column it takes over.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/author/LevelPlaythrough.h"
#include "content/LevelFileReader.h"
#include "content/LevelLibrary.h"
#include "content/LevelLists.h"
#include "content/TowerBuilder.h"
#include "core/LevelData.h"

namespace app::author {
namespace {

const LevelData& Lists() {
  static const LevelData lists = [] {
    LevelData read;
    EXPECT_TRUE(content::LevelLists::Load(read));
    return read;
  }();
  return lists;
}

const content::LevelFile& Level(const std::string& name) {
  static std::map<std::string, content::LevelFile> read;
  auto it = read.find(name);
  if (it == read.end()) {
    it = read.emplace(name, content::LoadLevelFile(content::LevelLibrary::TablePath(name),
                                                   content::StandardCatalogueCounts()))
             .first;
  }
  return it->second;
}

bool HasBoss(const content::LevelFile& level) {
  for (const auto& column : level.columns) {
    for (const auto& floor : column.floors) {
      if (floor.cell == content::CellKind::Boss) return true;
    }
  }
  return false;
}

bool HasChest(const content::LevelFile& level) {
  for (const auto& column : level.columns) {
    for (const auto& floor : column.floors) {
      for (const auto& figure : floor.figures) {
        if (figure.chestCoin) return true;
      }
    }
  }
  return false;
}

int Floors(const content::LevelFile& level) {
  int floors = 0;
  for (const auto& column : level.columns) floors += static_cast<int>(column.floors.size());
  return floors;
}

// Each list plays more than 72 levels once and then loops from index 72; the level map marks the fifth of
// every ten levels played as a chest level and the tenth as a boss level, also when the loop repeats.
TEST(ShippedLevelsTest, ListsKeepTheLevelMapMarksOnChestAndBossLevels) {
  const LevelData& lists = Lists();
  for (const auto* list : {&lists.controlVarientLevels, &lists.aVarientLevels}) {
    const int count = static_cast<int>(list->size());
    ASSERT_GT(count, LevelData::kLoopStart);
    EXPECT_EQ(count % 10, LevelData::kLoopStart % 10)
        << "after the loop the marks would fall on other levels";
    EXPECT_TRUE(Level(list->front()).tutorial) << list->front() << " opens the list and teaches the drag";
    for (int i = 0; i < count; ++i) {
      const std::string& name = (*list)[static_cast<std::size_t>(i)];
      if (i % 10 == 4) {
        EXPECT_TRUE(HasChest(Level(name))) << name << " at index " << i << " is a chest level";
      }
      if (i % 10 == 9) {
        EXPECT_TRUE(HasBoss(Level(name))) << name << " at index " << i << " is a boss level";
      }
    }
  }
  EXPECT_EQ(std::set(lists.controlVarientLevels.begin(), lists.controlVarientLevels.end()),
            std::set(lists.aVarientLevels.begin(), lists.aVarientLevels.end()));
  EXPECT_NE(std::vector(lists.controlVarientLevels.begin(), lists.controlVarientLevels.begin() + 30),
            std::vector(lists.aVarientLevels.begin(), lists.aVarientLevels.begin() + 30))
      << "the A variant plays the early levels in another order";
}

// Levels grow as they go on, and the early ones already show every kind of floor.
TEST(ShippedLevelsTest, LevelsGrowAndShowEveryKindOfFloorEarly) {
  const std::vector<std::string>& list = Lists().controlVarientLevels;
  ASSERT_GE(list.size(), 100u);
  const auto averageFloors = [&list](std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < from + 10; ++i) sum += Floors(Level(list[i]));
    return sum / 10;
  };
  EXPECT_LT(averageFloors(0), averageFloors(40));
  EXPECT_LT(averageFloors(40), averageFloors(90));
  std::set<content::UpgradeType> upgrades;
  bool pair = false;
  bool lock = false;
  for (std::size_t i = 0; i < 20; ++i) {
    for (const auto& column : Level(list[i]).columns) {
      for (const auto& floor : column.floors) {
        pair = pair || floor.figures.size() == 2;
        if (floor.cell == content::CellKind::Upgrade) upgrades.insert(floor.upgrade.upgradeType);
      }
      for (const auto& upgrade : column.towerUpgrades) {
        upgrades.insert(upgrade.upgradeType);
        lock = lock || upgrade.lockTower;
      }
    }
  }
  EXPECT_EQ(upgrades.size(), 3u);
  EXPECT_TRUE(pair) << "floors with two enemies";
  EXPECT_TRUE(lock) << "locks with keys";
}

// The bot plays every listed level once, in shards so that the suite can run them side by side, on a clock
// of 20 frames a game second: whether a level is won does not depend on the frame rate (the level script
// checks every level at 60), and three times fewer frames keep a hundred levels quick under the sanitizers.
constexpr int kShards = 8;
constexpr int kFramesPerSecond = 20;

class ShippedLevelPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelPlayTest, BotWinsEveryListedLevelLeavingNoEnemyStanding) {
  std::set<std::string> names(Lists().controlVarientLevels.begin(), Lists().controlVarientLevels.end());
  names.insert(Lists().aVarientLevels.begin(), Lists().aVarientLevels.end());
  int index = 0;
  for (const std::string& name : names) {
    if (index++ % kShards != GetParam()) continue;
    const PlaythroughResult play = PlayLevelFile(content::LevelLibrary::TablePath(name), 1, kFramesPerSecond);
    std::string log;
    for (const std::string& line : play.log) log += "\n  " + line;
    EXPECT_EQ(play.error, "") << name;
    EXPECT_TRUE(play.won && !play.stuck) << name << log;
    EXPECT_EQ(play.standingAtTakeover, std::vector<std::string>{}) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ShippedLevelPlayTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace app::author
