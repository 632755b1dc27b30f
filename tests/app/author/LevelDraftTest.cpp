/*
 * Tests the level draft from its text form to the files written from it. Entries and JSON
 * descriptions are parsed, RunOperations applies the listed operations to the draft in place, and
 * WriteDraft turns the result into a table and an optional sidecar. Read passes those through the
 * level file reader, so the checks look at what a reader of the files gets and not only at the
 * draft. Operations have to run before writing, and the seed has to be set before them.
 */
#include "app/author/LevelDraft.h"

#include <gtest/gtest.h>

#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"

namespace app::author {
namespace {

using ItemType = content::CSVCreator::ItemType;

// Builds a draft from one text per tower, each a comma-separated list of entries. A tower that
// fails to parse fails the test but is left out, since an ASSERT cannot be used in a function that
// returns a value.
LevelDraft Draft(std::initializer_list<const char*> towers, std::vector<std::string> ops) {
  LevelDraft draft;
  for (const char* entries : towers) {
    std::string error;
    auto tower = ParseDraftTower(entries, &error);
    EXPECT_TRUE(tower) << error;
    if (tower) draft.creator.towerDatas.push_back(*tower);
  }
  draft.ops = std::move(ops);
  return draft;
}

content::LevelFile Read(const WrittenLevel& written) {
  return content::ReadLevelFile({"draft.csv", written.table, "draft.json", written.sidecar},
                                content::StandardCatalogueCounts());
}

// Messages are compared in full, because they are what tells the author of a level which entry to
// correct. Positions in them count from 0, so towers[1] is the second tower.
TEST(LevelDraftTest, EntriesAndDescriptionsRefuseWhatTheyCannotRead) {
  const struct {
    const char* text;
    const char* error;
  } entries[] = {
      {"Start", "\"Start\" needs a value (Start=V)"},
      {"End=3", "\"End=3\": End takes no value"},
      {"Add=x", "\"Add=x\": the value is no number up to 1E+09"},
      {"Boss=5", "\"Boss=5\" is no entry (Null, Start=V, End, Add=V, Multiple=V or Percent=V)"},
  };
  for (const auto& c : entries) {
    std::string error;
    EXPECT_FALSE(ParseDraftEntry(c.text, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // Spaces around an entry are ignored. 12.5 has an exact float value, so the plain comparison
  // below is sound.
  const auto entry = ParseDraftEntry(" Percent=12.5 ", &error);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->upgradeType, ItemType::Percent);
  EXPECT_EQ(entry->value, 12.5f);

  const struct {
    const char* json;
    const char* error;
  } descriptions[] = {
      {R"({"ops": []})", "\"towers\" is missing"},
      {R"({"towers": ["Start=1"], "colour": 1})", "description: unknown key \"colour\""},
      {R"({"towers": ["Start=1", 5]})", "towers[1] is neither a text nor a list of entries"},
      {R"({"towers": ["Start=1"], "ops": ["sort"]})",
       "ops[0]: \"sort\" is no operation (balance, upgrade, shuffle, clear, base=N with N 0 to 9)"},
      {R"({"towers": ["Start=1"], "locks": [{"column": 1}]})",
       "locks[0]: \"step\" is missing or not a whole number"},
      {R"({"towers": ["Start=1"], "seed": -4})", "\"seed\" is not a whole number from 0 to 4294967295"},
  };
  for (const auto& c : descriptions) {
    // A fresh draft and a cleared error for each case, so nothing left by the previous one can
    // satisfy the checks.
    LevelDraft draft;
    error.clear();
    EXPECT_FALSE(ParseDraftJson(c.json, draft, &error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

// The hero meets a locked upgrade only once its key has come: after `step` fights on the next tower, so the
// enemies before that are measured without it.
TEST(LevelDraftTest, BalanceCountsALockedUpgradeWhereItsKeyArrives) {
  // The bounds must hold for each of ten seeds, not just for one lucky draw.
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    LevelDraft draft = Draft({"Start=100", "Null,Null,Multiple=10", "Null,Null,Null"}, {"balance"});
    draft.seed = seed;
    // Locks the upgrade of tower 1 until two fights on tower 2 are done.
    draft.locks.push_back({1, 2});
    RunOperations(draft);
    const auto& last = draft.creator.towerDatas[2].floorDatas;
    // The total at floor 1, just below the multiplier on floor 2, is what the hero brings to the
    // last tower. If it is 200, the first enemy there may be at most 180.
    const float afterTower1 = draft.creator.towerDatas[1].floorDatas[1].totalValue;
    // Two fights on the last tower without the multiplier, then the multiplier, then the last enemy.
    EXPECT_LE(last[0].value, afterTower1 * 0.9f) << seed;
    // If the total is 722 after this enemy, the multiplier makes it 7220 and the last enemy must
    // be at least 5776. Balancing in plain floor order would apply the multiplier before tower 2
    // and break these relations.
    EXPECT_LE(last[1].value, last[0].totalValue * 0.9f) << seed;
    EXPECT_FLOAT_EQ(draft.creator.towerDatas[1].floorDatas[2].totalValue, last[1].totalValue * 10) << seed;
    EXPECT_GE(last[2].value, last[1].totalValue * 10 * 0.8f) << seed;
  }
}

TEST(LevelDraftTest, WrittenLevelCarriesBaseFloorsLocksChestsAndTheBossChoice) {
  LevelDraft draft =
      Draft({"Start=100", "Null,Null,Add=20", "Null,Null,Null"}, {"balance", "shuffle", "base=2"});
  draft.seed = 9;
  draft.locks.push_back({1, 1});
  draft.chests.push_back({2, 50});
  draft.tutorial = true;
  draft.tutorialPath = {{0, 2, 0}, {1, 2, 0}};
  RunOperations(draft);
  content::LevelFile level = Read(WriteDraft(draft, "draft"));
  ASSERT_EQ(level.columns.size(), 3u);
  EXPECT_TRUE(level.tutorial);
  EXPECT_EQ(level.tutorialPath, (std::vector<content::LevelSlotRef>{{0, 2, 0}, {1, 2, 0}}));
  // The hero's single floor plus two base floors. Column 1 gets four: two enemies and the two base
  // floors, with the Add=20 moved out of the floors into towerUpgrades.
  EXPECT_EQ(level.columns[0].floors.size(), 3u);
  EXPECT_EQ(level.columns[1].floors.size(), 4u);
  EXPECT_EQ(level.columns[1].floors[0].cell, content::CellKind::Empty);
  ASSERT_EQ(level.columns[1].towerUpgrades.size(), 1u);
  EXPECT_TRUE(level.columns[1].towerUpgrades[0].lockTower);
  EXPECT_EQ(level.columns[1].towerUpgrades[0].lockComplateStep, 1);
  // Has to be a copy: `level` is replaced further down, and this floor is compared with the new
  // one at the end.
  const content::LevelFloor top = level.columns[2].floors.back();
  EXPECT_EQ(top.cell, content::CellKind::Boss);
  ASSERT_TRUE(top.figures[0].chestCoin);
  EXPECT_EQ(*top.figures[0].chestCoin, 50);

  // The same draft is written again without running the operations, so the values stay put and
  // only the removed extras can make a difference.
  draft.boss = false;
  draft.locks.clear();
  draft.chests.clear();
  draft.tutorial = false;
  draft.tutorialPath.clear();
  const WrittenLevel plain = WriteDraft(draft, "draft");
  // With locks, chests and tutorial gone, the table alone holds the level; the base floors do not
  // need a sidecar.
  EXPECT_FALSE(plain.sidecar);
  level = Read(plain);
  EXPECT_EQ(level.columns[2].floors.back().cell, content::CellKind::Enemy);
  EXPECT_EQ(level.columns[2].floors.back().figures[0].kind, content::FigureKind::Muscle);
  // Turning the boss off changes the kind of the top cell, not its strength.
  EXPECT_EQ(level.columns[2].floors.back().figures[0].healt, top.figures[0].healt);
}

TEST(LevelDraftTest, SameSeedSameFilesAndAModelThatMakesNoLevelIsRefused) {
  // Builds the whole draft anew for each call, so the seed is the only thing that differs between
  // two tables.
  const auto make = [](std::uint32_t seed) {
    LevelDraft draft =
        Draft({"Start=100", "Null,Null,Null,Percent=50", "Null,Null"}, {"balance", "shuffle", "base=2"});
    draft.seed = seed;
    RunOperations(draft);
    return WriteDraft(draft, "draft").table;
  };
  EXPECT_EQ(make(4), make(4));
  EXPECT_NE(make(4), make(5));

  // The operations accept a draft without a Start entry; the refusal comes only when it is
  // written.
  LevelDraft noHero = Draft({"Null", "Null,Null"}, {"balance"});
  RunOperations(noHero);
  try {
    WriteDraft(noHero, "draft");
    // Without this line the test would pass when nothing is thrown. The try block is used because
    // the message is checked as well as the type.
    ADD_FAILURE() << "wrote a level without a hero";
  } catch (const content::LevelFileError& error) {
    EXPECT_NE(std::string(error.what()).find("no Player= cell"), std::string::npos) << error.what();
  }
  // The lock names column 1, which has enemies but no upgrade to lock.
  LevelDraft lockless = Draft({"Start=100", "Null,Null"}, {"balance"});
  lockless.locks.push_back({1, 1});
  RunOperations(lockless);
  EXPECT_THROW(WriteDraft(lockless, "draft"), content::LevelFileError);
}

}  // namespace
}  // namespace app::author
