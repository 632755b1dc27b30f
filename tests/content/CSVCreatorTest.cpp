/*
 * Checks the level table model from balancing to text: running totals and enemy values, moving
 * upgrades between towers, shuffling, splitting enemies and writing the table. Small models are
 * built by hand, passed through one step, and compared entry by entry or as text. Steps that draw
 * random numbers get a fixed seed first, so each run repeats, and their results are checked as
 * ranges or over many seeds. The last test joins balancing, writing and both readers.
 */
#include "content/CSVCreator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/CSVReader.h"
#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"
#include "engine/Random.h"

namespace content {
namespace {

using ItemType = CSVCreator::ItemType;
using FloorData = CSVCreator::CSV_FloorData;

// Leaves the label empty and the total at 0, as they are before any calculation.
FloorData Entry(ItemType type, float value = 0.0f) {
  return {"", type, value, 0.0f};
}

// The pointers lead into the tower's own vector, so results are written straight into the model.
// They hold only until entries are added or removed.
std::vector<FloorData*> All(CSVCreator::CSV_TowerData& tower) {
  std::vector<FloorData*> entries;
  for (FloorData& entry : tower.floorDatas) entries.push_back(&entry);
  return entries;
}

std::vector<ItemType> Kinds(const CSVCreator::CSV_TowerData& tower) {
  std::vector<ItemType> kinds;
  for (const FloorData& entry : tower.floorDatas) kinds.push_back(entry.upgradeType);
  return kinds;
}

// Every case starts from a health of 100. Null and Start both add their value, Percent 50 adds
// half of the health to give 150, and End ignores its 999.
TEST(CSVCreatorTest, CalculateItemTypeByKind) {
  const struct {
    ItemType type;
    float value;
    float expected;
  } cases[] = {{ItemType::Null, 85, 185},    {ItemType::Start, 100, 200},  {ItemType::Add, 20, 120},
               {ItemType::Multiple, 2, 200}, {ItemType::Percent, 50, 150}, {ItemType::End, 999, 100}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(CSVCreator::CalculateItemType(c.type, c.value, 100), c.expected)
        << CSVCreator::ItemTypeName(c.type);
  }
}

// Start 100, an enemy, Add 20: the enemy gets 100 minus a draw from 10 to 19, the hero absorbs it, and the
// last entry counts its value once more.
TEST(CSVCreatorTest, CalculateItemsGivesTheEnemyEightyToNinetyPerCent) {
  std::vector<float> seen;
  // Sixty seeds are enough for both ends of the ten possible draws to turn up, which the minimum
  // and maximum below rely on.
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    CSVCreator::CSV_TowerData tower{
        "", {Entry(ItemType::Start, 100), Entry(ItemType::Null), Entry(ItemType::Add, 20)}};
    CSVCreator::CalculateItems(All(tower));
    const float enemy = tower.floorDatas[1].value;
    ASSERT_GE(enemy, 81.0f);
    ASSERT_LE(enemy, 90.0f);
    EXPECT_FLOAT_EQ(tower.floorDatas[0].totalValue, 100);
    EXPECT_FLOAT_EQ(tower.floorDatas[1].totalValue, 100 + enemy);
    // With an enemy of 85 the totals run 100, 185 and 225: the last entry adds its 20 to reach 205
    // and then once more.
    EXPECT_FLOAT_EQ(tower.floorDatas[2].totalValue, 100 + enemy + 20 + 20);
    seen.push_back(enemy);
  }
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 81.0f);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 90.0f);
}

TEST(CSVCreatorTest, CalculateItemsKeepsTheFirstEnemyAndClearItemsResets) {
  engine::Random::InitState(3);
  // An enemy that opens the sequence has no health before it to be measured against.
  CSVCreator::CSV_TowerData tower{
      "",
      {Entry(ItemType::Null, 7), Entry(ItemType::End), Entry(ItemType::Null, 5), Entry(ItemType::Add, 1)}};
  // The End entry between the two enemies leaves the health at 7, and the 5 written for the second
  // enemy is replaced.
  CSVCreator::CalculateItems(All(tower));
  EXPECT_EQ(tower.floorDatas[0].value, 7);
  EXPECT_EQ(tower.floorDatas[2].value, 7);  // 7 − 0: the bounds 0 and 1 of the draw of a health of 7
  // Clearing sets the totals to 0 and drops the enemy's value, but keeps the upgrade's value of 1,
  // which is input and not a result.
  CSVCreator::ClearItems(All(tower));
  for (const FloorData& entry : tower.floorDatas) EXPECT_EQ(entry.totalValue, 0);
  EXPECT_EQ(tower.floorDatas[0].value, 0);
  EXPECT_EQ(tower.floorDatas[3].value, 1);
}

// Upgrades at the top of a tower stay, and those further down go to the end of the tower before
// it. In the middle tower Multiple and Percent form the top run, so only Add 20 moves.
TEST(CSVCreatorTest, CalculateUpgradeMovesUpgradesBelowTheTopRun) {
  CSVCreator creator;
  creator.towerDatas = {
      {"", {Entry(ItemType::Start, 100)}},
      {"",
       {Entry(ItemType::Null), Entry(ItemType::Add, 20), Entry(ItemType::Null), Entry(ItemType::Multiple, 2),
        Entry(ItemType::Percent, 50)}},
      // Entry 0 is never part of the top run.
      {"", {Entry(ItemType::Add, 5)}},
  };
  creator.CalculateUpgrade();
  EXPECT_EQ(Kinds(creator.towerDatas[0]), (std::vector{ItemType::Start, ItemType::Add}));
  EXPECT_EQ(creator.towerDatas[0].floorDatas[1].value, 20);
  // The closing Add is the 5 from the third tower. It moves down one tower only and does not go on
  // to the first.
  EXPECT_EQ(Kinds(creator.towerDatas[1]), (std::vector{ItemType::Null, ItemType::Null, ItemType::Multiple,
                                                       ItemType::Percent, ItemType::Add}));
  // A tower may end up with no entries, but it is not removed from the model.
  EXPECT_TRUE(creator.towerDatas[2].floorDatas.empty());
}

// The order within each group is random, so only the grouping is checked, together with the place
// of the strongest enemy on the last tower.
TEST(CSVCreatorTest, ShuffleFloorPutsFightersFirstAndTheStrongestLastOnTheLastTower) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    CSVCreator creator;
    const std::vector<FloorData> last = {Entry(ItemType::Null, 5), Entry(ItemType::Add, 1),
                                         Entry(ItemType::Null, 9), Entry(ItemType::End),
                                         Entry(ItemType::Null, 2), Entry(ItemType::Multiple, 2)};
    creator.towerDatas = {{"", {Entry(ItemType::End), Entry(ItemType::Start, 100)}}, {"", last}};
    creator.ShuffleFloor();
    // Start counts as a fighter and therefore goes before the End entry.
    EXPECT_EQ(Kinds(creator.towerDatas[0]), (std::vector{ItemType::Start, ItemType::End}));
    const std::vector<FloorData>& shuffled = creator.towerDatas[1].floorDatas;
    ASSERT_EQ(shuffled.size(), last.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shuffled[i].upgradeType, ItemType::Null) << seed;
    // Index 2 is the last of the three fighter places, so the 9 stands above the 5 and the 2
    // whatever the seed.
    EXPECT_EQ(shuffled[2].value, 9) << seed;
    for (std::size_t i = 3; i < shuffled.size(); ++i) EXPECT_NE(shuffled[i].upgradeType, ItemType::Null);
  }
}

TEST(CSVCreatorTest, TwoEnemySplitRoundsThreeToFiveDigitsToHundreds) {
  // `t` is the share of the first enemy, and the second gets the rest. For 100 at 0.545 the parts
  // 54.5 and 45.5 lose their fractions, so the two add up to 99 and not 100.
  const struct {
    float value;
    float t;
    int p;
    int q;
  } cases[] = {
      {1234, 0.5f, 600, 600},          // 617 and 617
      {100, 0.545f, 54, 45},           // two digits stay
      {40100, 0.5f, 20000, 20000},     // 20050, five digits
      {400000, 0.5f, 200000, 200000},  // six digits stay
      {1000, 0.0f, 0, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CSVCreator::TwoEnemyHealts(c.value, c.t), std::make_pair(c.p, c.q)) << c.value << " at " << c.t;
  }
}

// Three towers of 2, 4 and 3 entries: four rows of three cells, short towers padded with empty cells, an End
// entry an empty cell that still takes its row, and the boss the last entry of the last tower.
TEST(CSVCreatorTest, TableLayoutWithEndCellAndBoss) {
  CSVCreator creator;
  creator.towerDatas = {
      {"", {Entry(ItemType::End), Entry(ItemType::Start, 100)}},
      {"",
       {Entry(ItemType::Add, 20), Entry(ItemType::End), Entry(ItemType::Multiple, 2.5f),
        Entry(ItemType::Percent, 50)}},
      {"", {Entry(ItemType::End), Entry(ItemType::Add, 3), Entry(ItemType::Add, 900)}},
  };
  // The tallest tower sets the number of rows, and the last row has no line break after it. The
  // boss cell depends on position alone: Add 900 is written as Boss=900.
  EXPECT_EQ(creator.CSVDataString(),
            "Tower 0,Tower 1,Tower 2\n"
            ",Upgrade=+=20,\n"
            "Player=100,,Upgrade=+=3\n"
            ",Upgrade=x=2.5,Boss=900\n"
            ",Upgrade=%=50,");
  // Without towers only the empty header line is left.
  creator.towerDatas.clear();
  EXPECT_EQ(creator.CSVDataString(), "\n");
}

TEST(CSVCreatorTest, EnemyCellsUseTheGrammarAndDrawBothForms) {
  engine::Random::InitState(11);
  CSVCreator creator;
  // The 200 enemies stand in the middle tower, so none of them is the last entry of the last tower
  // and becomes the boss.
  creator.towerDatas = {{"", {Entry(ItemType::Start, 100)}}, {"", {}}, {"", {Entry(ItemType::Null, 5000)}}};
  for (int i = 0; i < 200; ++i) creator.towerDatas[1].floorDatas.push_back(Entry(ItemType::Null, 1234));
  CSVReader reader;
  reader.ReadText(creator.CSVDataString());
  ASSERT_EQ(reader.cSVTowerDatas.size(), 3u);
  int pairs = 0;
  for (const auto& cell : reader.cSVTowerDatas[1].flourDatas) {
    const std::string& text = cell.data;
    // A single enemy carries the full 1234. Anything else has to be a pair.
    if (text == "Normal=1234" || text == "Fat=1234" || text == "Muscle=1234") continue;
    EXPECT_TRUE(text.starts_with("Normal=") || text.starts_with("Muscle=")) << text;
    const std::size_t slash = text.find("/Fat=");
    ASSERT_NE(slash, std::string::npos) << text;
    const int p = std::stoi(text.substr(text.find('=') + 1, slash));
    // "/Fat=" is five characters long, so the second number starts at slash + 5.
    const int q = std::stoi(text.substr(slash + 5));
    EXPECT_TRUE((p < 100 || p % 100 == 0) && (q < 100 || q % 100 == 0)) << text;
    // Rounding may lose health but never add any.
    EXPECT_LE(p + q, 1234) << text;
    ++pairs;
  }
  // One enemy in five is drawn as two.
  EXPECT_GT(pairs, 20);
  // One in five of 200 is about 40, and the limits leave wide room for the draw.
  EXPECT_LT(pairs, 70);
  EXPECT_EQ(reader.cSVTowerDatas[2].flourDatas[0].data, "Boss=5000");
}

TEST(CSVCreatorTest, WriteDataInformationLabelsTowersFromOne) {
  CSVCreator creator;
  // On an empty model the call has nothing to label and must simply return.
  creator.WriteDataInformation();
  creator.towerDatas = {{"", {}}, {"", {{"", ItemType::Add, 10, 130}, {"", ItemType::Percent, 12.5f, 0}}}};
  creator.WriteDataInformation();
  // These labels count from 1, while the header of the written table starts at Tower 0.
  EXPECT_EQ(creator.towerDatas[0].className, "Tower 1");
  EXPECT_EQ(creator.towerDatas[1].className, "Tower 2");
  // Whole values are printed without a decimal part.
  EXPECT_EQ(creator.towerDatas[1].floorDatas[0].className, "Add 10 Total: 130");
  EXPECT_EQ(creator.towerDatas[1].floorDatas[1].className, "Percent 12.5 Total: 0");
}

// A balanced, shuffled model written as a table reads back cell for cell, and the game's level reader takes
// it as a level.
TEST(CSVCreatorTest, WrittenTableReadsBack) {
  engine::Random::InitState(5);
  CSVCreator creator;
  creator.towerDatas = {
      {"", {Entry(ItemType::End), Entry(ItemType::Start, 100)}},
      {"",
       {Entry(ItemType::End), Entry(ItemType::End), Entry(ItemType::Null), Entry(ItemType::Null),
        Entry(ItemType::Multiple, 2)}},
      {"", {Entry(ItemType::End), Entry(ItemType::End), Entry(ItemType::Null), Entry(ItemType::Null)}},
  };
  // One sequence through all the towers in order, so the health reached in one tower carries over
  // into the next.
  std::vector<FloorData*> sequence;
  for (auto& tower : creator.towerDatas) {
    for (FloorData* entry : All(tower)) sequence.push_back(entry);
  }
  CSVCreator::CalculateItems(sequence);
  // Written once and kept for both readers, because enemy cells are drawn during writing and a
  // second call could give other text.
  const std::string table = creator.CSVDataString();
  CSVReader reader;
  reader.ReadText(table);
  ASSERT_EQ(reader.cSVTowerDatas.size(), 3u);
  EXPECT_EQ(reader.cSVTowerDatas[1].towerName, "Tower 1");
  // End entries come back as empty cells and are dropped: one of two cells is left in the first
  // tower and three of five in the second.
  EXPECT_EQ(reader.cSVTowerDatas[0].flourDatas.size(), 1u);
  EXPECT_EQ(reader.cSVTowerDatas[1].flourDatas.size(), 3u);
  EXPECT_EQ(reader.cSVTowerDatas[1].flourDatas[2].data, "Upgrade=x=2");
  // The boss's health comes from a draw, so only the prefix is compared.
  EXPECT_TRUE(reader.cSVTowerDatas[2].flourDatas[1].data.starts_with("Boss="));
  const content::LevelFile level = content::ReadLevelFile({"made.csv", table, "made.json", std::nullopt},
                                                          content::StandardCatalogueCounts());
  // The three cells of this column give four floors and one tower upgrade, so floors cannot be
  // counted from cells.
  EXPECT_EQ(level.columns[1].floors.size(), 4u);
  EXPECT_EQ(level.columns[1].towerUpgrades.size(), 1u);
  EXPECT_EQ(level.columns[2].floors.back().cell, content::CellKind::Boss);
}

}  // namespace
}  // namespace content
