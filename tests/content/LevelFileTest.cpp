/*
 * Tests the level format in both directions: a CSV table whose columns are towers and whose rows
 * are floors from the bottom up, plus an optional JSON sidecar for what the table cannot say. Read
 * and ReadError feed in-memory text to the reader, small builders spell out the expected floors,
 * and WriteError runs both writers on a damaged level. The tests go from layout rules and round
 * trips through refusals to random input, and end with real files on disk. The rule behind the
 * round trips is that a written level must read back equal.
 */
#include "content/LevelFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "content/LevelFileReader.h"
#include "content/LevelFileWriter.h"
#include "content/LevelSidecar.h"

namespace content {
namespace {

// Two floor families, 0 and 1, with five templates each, so prefab ids 0 to 4 exist. Tests that
// need a third family or a gap in the catalogue pass their own counts.
const FloorTemplateCounts kCatalogue{{5, 5}};

// The fixed names lvl.csv and lvl.json are the ones the expected messages begin with; no file of
// that name is opened. nullopt means that the level has no sidecar.
LevelFile Read(const std::string& table, std::optional<std::string> sidecar = std::nullopt,
               const FloorTemplateCounts& templates = kCatalogue) {
  return ReadLevelFile({"lvl.csv", table, "lvl.json", std::move(sidecar)}, templates);
}

// Turns a refusal into its message. Only LevelFileError is caught, so any other exception still
// fails the calling test, and a read that succeeds returns a text that matches none of the
// expected messages.
std::string ReadError(const std::string& table, std::optional<std::string> sidecar = std::nullopt,
                      const FloorTemplateCounts& templates = kCatalogue) {
  try {
    Read(table, std::move(sidecar), templates);
  } catch (const LevelFileError& error) {
    return error.what();
  }
  return "(read without error)";
}

// The last member is left unset because a figure without a chest is not the same as one with a
// chest of 0 coins.
LevelFigure Figure(FigureKind kind, int healt) {
  return {kind, healt, std::nullopt};
}
// The last two numbers of a floor are its groupID and prefabID. Floors of the hero's column belong
// to family 1 by default and those of other columns to family 0, which is why this builder fixes
// the group at 1.
LevelFloor Hero(int healt) {
  return {CellKind::Player, {Figure(FigureKind::Player, healt)}, {}, 1, 0};
}
LevelFloor Enemy(FigureKind kind, int healt) {
  return {CellKind::Enemy, {Figure(kind, healt)}, {}, 0, 0};
}
// A Boss floor takes template 2 by default, while a single enemy takes 0 and a pair 1. The
// catalogue tests below rely on this 2.
LevelFloor Boss(int healt) {
  return {CellKind::Boss, {Figure(FigureKind::Boss, healt)}, {}, 0, 2};
}
// The group is a parameter here and in PickUp because these floors can stand in either kind of
// column: pass 1 for the hero's column and 0 for the others.
LevelFloor Empty(int group) {
  return {CellKind::Empty, {}, {}, group, 0};
}
LevelFloor PickUp(UpgradeType type, float value, int group) {
  return {CellKind::Upgrade, {}, {type, value}, group, 0};
}
// The second figure is fixed as Fat, the only kind the format accepts after the slash. The first
// may be Normal or Muscle; passing Fat gives a floor that the writer refuses, which one case below
// uses.
LevelFloor Pair(FigureKind first, int p, int q) {
  return {CellKind::Enemy, {Figure(first, p), Figure(FigureKind::Fat, q)}, {}, 0, 1};
}

// A table of `towers` columns and `rows` floor rows: the hero at the foot of the first column, enemies above.
std::string TableOfSize(int towers, int rows) {
  // TableOfSize(3, 2) gives a header of three towers, then Player=1, then Normal=5. The rows have
  // one cell each whatever the tower count, so the other columns depend on missing cells being
  // read as empty. The hero's row counts as one of the rows.
  std::string table = "Tower 0";
  for (int c = 1; c < towers; ++c) table += ",Tower " + std::to_string(c);
  table += "\nPlayer=1";
  for (int r = 1; r < rows; ++r) table += "\nNormal=5";
  return table;
}

std::vector<std::string> Lines(const std::string& text) {
  // Starts with one empty line so that back() is valid from the first character. A text that ends
  // in a newline therefore gives a last, empty line, and the count of five below also shows that
  // the writer adds no final newline.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

TEST(LevelFileTest, ThreeTowersOfTwoFourAndThreeEntriesMakeFourRowsOfThreeCells) {
  LevelFile level;
  // The members after the floors are the column's upgrade floors, whether it is the finish tower,
  // and the add_GroupID and add_PrefabID of floors inserted later.
  level.columns.push_back(
      {{Hero(100), PickUp(UpgradeType::Add, 10, 1)}, {}, false, 1, kInsertedFloorPrefabID});
  level.columns.push_back(
      {{Empty(0), Empty(0), Enemy(FigureKind::Normal, 80), Pair(FigureKind::Muscle, 300, 200)},
       {},
       false,
       1,
       kInsertedFloorPrefabID});
  // The finish flag is on the last column, which is what a reader assumes without a sidecar.
  level.columns.push_back(
      {{Empty(0), Enemy(FigureKind::Fat, 50), Boss(900)}, {}, true, 1, kInsertedFloorPrefabID});

  const std::string text = WriteLevelTable(level);
  // Floor 0 is written first, so the text shows the towers upside down. The tallest column has
  // four floors and sets the number of rows; Tower 0 with two floors and Tower 2 with three are
  // filled up with empty cells.
  EXPECT_EQ(text,
            "Tower 0,Tower 1,Tower 2\n"
            "Player=100,,\n"
            "Upgrade=+=10,,Fat=50\n"
            ",Normal=80,Boss=900\n"
            ",Muscle=300/Fat=200,");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Two commas make three cells, also in rows where a shorter tower has nothing left to write.
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 2);
  }
  // Groups, templates, finish column and inserted floors all have their default values and there
  // is no lock, chest or tutorial, so the table alone must carry the whole level.
  EXPECT_EQ(WriteSidecar(level), std::nullopt);
  EXPECT_EQ(Read(text), level);
}

TEST(LevelFileTest, MissingAndTrailingCellsAreEmptyAndOnlyCellsBelowAnEntryAreFloors) {
  // Row 2 has one cell for three towers; the last line is empty; Tower 2 never has an entry.
  const LevelFile level = Read("Tower 0,Tower 1,Tower 2\nPlayer=100\n,Normal=80\n");
  ASSERT_EQ(level.columns.size(), 3u);
  EXPECT_EQ(level.columns[0].floors, (std::vector<LevelFloor>{Hero(100)}));
  EXPECT_EQ(level.columns[1].floors, (std::vector<LevelFloor>{Empty(0), Enemy(FigureKind::Normal, 80)}));
  // A tower named in the header keeps its column even without floors, so later column numbers do
  // not shift.
  EXPECT_TRUE(level.columns[2].floors.empty());

  // An enemy cell with an empty cell above it: one floor, the enemy.
  const LevelFile short_ = Read("Tower 0,Tower 1\nPlayer=5,Normal=4\r\n,");
  // The first row ends in a carriage return and newline, which must not become part of the number
  // 4.
  EXPECT_EQ(short_.columns[1].floors, (std::vector<LevelFloor>{Enemy(FigureKind::Normal, 4)}));
}

TEST(LevelFileTest, TwoEnemyCellsHoldTwoFiguresOnThePairTemplate) {
  const LevelFile level = Read("Tower 0,Tower 1\nPlayer=900,Muscle=300/Fat=200\n,Normal=1/Fat=2");
  EXPECT_EQ(level.columns[1].floors,
            (std::vector<LevelFloor>{Pair(FigureKind::Muscle, 300, 200), Pair(FigureKind::Normal, 1, 2)}));
  EXPECT_EQ(level.columns[1].floors[0].prefabID, 1);
  EXPECT_EQ(WriteLevelTable(level), "Tower 0,Tower 1\nPlayer=900,Muscle=300/Fat=200\n,Normal=1/Fat=2");
}

TEST(LevelFileTest, UpgradesAtTheTopOfAnEnemyColumnAreItsUpgradeFloorsAndAllOthersArePickUps) {
  // In Tower 1 the highest enemy is entry 3, so the upgrades at entries 0 and 2 are pick-up floors
  // and those at 4 and 5 become the column's upgrade floors. In Tower 2 entry 0 is empty and no
  // enemy follows, so both upgrades above it go to towerUpgrades.
  const LevelFile level = Read(
      "Tower 0,Tower 1,Tower 2,Tower 3\n"
      "Player=100,Upgrade=+=5,,Upgrade=+=1\n"
      "Upgrade=x=2,Normal=80,Upgrade=%=10,Upgrade=+=2\n"
      ",Upgrade=+=20,Upgrade=x=3,\n"
      ",Fat=150,,\n"
      ",Upgrade=x=2,,\n"
      ",Upgrade=%=-50,,");
  // The hero's column never becomes anyone's: all its upgrades lie on its floors from the start.
  EXPECT_EQ(level.columns[0].floors,
            (std::vector<LevelFloor>{Hero(100), PickUp(UpgradeType::Multiple, 2, 1)}));
  EXPECT_TRUE(level.columns[0].towerUpgrades.empty());
  EXPECT_EQ(level.columns[1].floors,
            (std::vector<LevelFloor>{PickUp(UpgradeType::Add, 5, 0), Enemy(FigureKind::Normal, 80),
                                     PickUp(UpgradeType::Add, 20, 0), Enemy(FigureKind::Fat, 150)}));
  EXPECT_EQ(level.columns[1].towerUpgrades,
            (std::vector<LevelTowerUpgrade>{{false, 0, 2, UpgradeType::Multiple},
                                            {false, 0, -50, UpgradeType::Percent}}));
  EXPECT_EQ(level.columns[2].floors, (std::vector<LevelFloor>{Empty(0)}));
  EXPECT_EQ(level.columns[2].towerUpgrades.size(), 2u);
  // Entry 0 is a floor even when every entry of the column is an upgrade.
  EXPECT_EQ(level.columns[3].floors, (std::vector<LevelFloor>{PickUp(UpgradeType::Add, 1, 0)}));
  EXPECT_EQ(level.columns[3].towerUpgrades,
            (std::vector<LevelTowerUpgrade>{{false, 0, 2, UpgradeType::Add}}));

  EXPECT_EQ(level.PlayerColumn(), 0);
  // Without a sidecar the finish is the last column, here index 3 of four.
  EXPECT_EQ(level.FinishColumn(), 3);
  EXPECT_FALSE(level.tutorial);
  for (const LevelColumn& column : level.columns) EXPECT_EQ(column.add_GroupID, 1);
}

// A table and sidecar in the exact form that the writers give.
const char* const kRichTable =
    "Tower 0,Tower 1,Tower 2\n"
    ",,\n"
    "Player=250,Upgrade=+=12.5,\n"
    ",Normal=200,Fat=1.5E+07\n"
    ",Muscle=400/Fat=300,Boss=2000\n"
    ",Upgrade=x=2,Upgrade=%=0.1\n"
    ",Upgrade=%=50,";
// Holds just what departs from the defaults: the finish is column 1 instead of the last, 2, and a
// template entry names only the id that differs. Floor numbers count through the upgrade floors
// too: Tower 1 has four floors, 0 to 3, so the lock on floor 5 belongs to its second upgrade. The
// chest is on figure 1 of floor 3, the Fat=300 of the pair.
const char* const kRichSidecar = R"({
  "finishColumn": 1,
  "tutorial": true,
  "tutorialPath": [
    {
      "column": 0,
      "floor": 1,
      "slot": 0
    },
    {
      "column": 1,
      "floor": 2,
      "slot": 0
    }
  ],
  "columns": [
    {
      "column": 2,
      "add_GroupID": 2,
      "add_PrefabID": 1
    }
  ],
  "templates": [
    {
      "column": 0,
      "floor": 0,
      "prefabID": 1
    },
    {
      "column": 2,
      "floor": 3,
      "groupID": 2
    }
  ],
  "locks": [
    {
      "column": 1,
      "floor": 5,
      "lockComplateStep": 3
    }
  ],
  "chests": [
    {
      "column": 1,
      "floor": 3,
      "figure": 1,
      "coin": 75
    }
  ]
}
)";

TEST(LevelFileTest, ReadThenWriteGivesTheSameTextAndWriteThenReadTheSameLevel) {
  // The sidecar uses family 2, both for inserted floors and for the Boss floor of Tower 2, and
  // kCatalogue ends at family 1.
  const FloorTemplateCounts catalogue{{5, 5, 5}};
  const LevelFile level = Read(kRichTable, kRichSidecar, catalogue);
  // Comparing text and not only levels pins the exact output: the row of bare commas, the number
  // formats, the key order and the indentation.
  EXPECT_EQ(WriteLevelTable(level), kRichTable);
  EXPECT_EQ(WriteSidecar(level), kRichSidecar);

  const LevelColumn& middle = level.columns[1];
  EXPECT_TRUE(middle.finishTower);
  EXPECT_FALSE(level.columns[2].finishTower);
  EXPECT_TRUE(level.tutorial);
  // The lock's floor 5 less the four ordinary floors is index 1, so the Percent upgrade gets the
  // lock with step 3 and the Multiple one stays open.
  EXPECT_EQ(middle.towerUpgrades, (std::vector<LevelTowerUpgrade>{{false, 0, 2, UpgradeType::Multiple},
                                                                  {true, 3, 50, UpgradeType::Percent}}));
  EXPECT_EQ(middle.floors[3].figures[1].chestCoin, 75);
  EXPECT_EQ(level.columns[0].floors[0].prefabID, 1);
  EXPECT_EQ(level.columns[2].floors[3].groupID, 2);
  // The cell reads 1.5E+07: health may use an exponent as long as the value is a whole number that
  // fits in an int.
  EXPECT_EQ(level.columns[2].floors[2].figures[0].healt, 15000000);
  // Compared with the float literal 0.1f, since the nearest double to 0.1 is a different number
  // and would not be equal.
  EXPECT_EQ(level.columns[2].towerUpgrades[0].value, 0.1f);

  // The edits sit at the edges of what can be written: a chest with 0 coins must not turn into no
  // chest, 9999999 is the largest health with seven digits, and the lock on Tower 1's first
  // upgrade uses the lowest step, 1, with a negative fractional value.
  LevelFile changed = level;
  changed.columns[2].floors[2].figures[0].chestCoin = 0;
  changed.columns[0].floors[1].figures[0].healt = 9999999;
  changed.columns[1].towerUpgrades[0] = {true, 1, -2.5f, UpgradeType::Add};
  const LevelFile back = Read(WriteLevelTable(changed), WriteSidecar(changed), catalogue);
  EXPECT_EQ(back, changed);
}

// One input that the reader must refuse. A case that leaves out the last member is read against
// kCatalogue.
struct ErrorCase {
  std::string table;
  std::optional<std::string> sidecar;
  std::string message;  // the message, or its beginning
  FloorTemplateCounts templates = kCatalogue;
};

// Compares only as many characters as the expected text has, so a case may stop before a long list
// of cell forms or before wording that comes from the JSON library. A message shorter than
// expected still fails, because substr then returns all of it.
void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    const std::string message = ReadError(c.table, c.sidecar, c.templates);
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << "table: " << c.table;
  }
}

TEST(LevelFileTest, MalformedTablesNameTheFileLineAndColumn) {
  const std::string h = "Tower 0,Tower 1\n";
  ExpectErrors({
      {h + "Player=100,Normol=80",
       {},
       "lvl.csv line 2, Tower 1: unknown cell \"Normol=80\" (a cell is empty or one"},
      {h + "Player=100,Normal=8O", {}, "lvl.csv line 2, Tower 1: bad number \"8O\" in \"Normal=8O\""},
      {h + "Player=100\n,Normal=nan", {}, "lvl.csv line 3, Tower 1: bad number \"nan\" in \"Normal=nan\""},
      {h + "Player=100,Upgrade=x=inf",
       {},
       "lvl.csv line 2, Tower 1: bad number \"inf\" in \"Upgrade=x=inf\""},
      {h + "Player=100,Upgrade=+=1e39",
       {},
       "lvl.csv line 2, Tower 1: bad number \"1e39\" in \"Upgrade=+=1e39\""},
      {h + "Player=100,Normal=1e400", {}, "lvl.csv line 2, Tower 1: bad number \"1e400\""},
      {h + "Player=100,Normal=", {}, "lvl.csv line 2, Tower 1: bad number \"\" in \"Normal=\""},
      {h + "Player=1,Muscle=3000000000",
       {},
       "lvl.csv line 2, Tower 1: health \"3000000000\" in \"Muscle=3000000000\" is larger than 2147483647"},
      {h + "Player=10.5,",
       {},
       "lvl.csv line 2, Tower 0: health \"10.5\" in \"Player=10.5\" is not a whole number"},
      {h + "Player=10,Fat=-5", {}, "lvl.csv line 2, Tower 1: negative health \"-5\" in \"Fat=-5\""},
      {h + "Player=10,Normal=5/Fat=-1",
       {},
       "lvl.csv line 2, Tower 1: negative health \"-1\" in \"Normal=5/Fat=-1\""},
      {h + "Player=10,Fat=5/Normal=1", {}, "lvl.csv line 2, Tower 1: unknown cell \"Fat=5/Normal=1\""},
      {h + "Player=10,Boss=5/Fat=1", {}, "lvl.csv line 2, Tower 1: unknown cell \"Boss=5/Fat=1\""},
      {h + "Player=10,Upgrade=*=2", {}, "lvl.csv line 2, Tower 1: unknown cell \"Upgrade=*=2\""},
      {h + "Player=10,Upgrade=+2", {}, "lvl.csv line 2, Tower 1: unknown cell \"Upgrade=+2\""},
      {h + "Player=100,Normal=80,", {}, "lvl.csv line 2: 3 cells, but the header names 2 towers"},
      {h + ",Normal=80", {}, "lvl.csv: no Player= cell, so the level has no hero"},
      {h + "Player=100,Normal=80\n,Player=5",
       {},
       "lvl.csv line 3, Tower 1: a second Player= cell (the first is on line 2, Tower 0)"},
      {"Tower 0,Tower 2\nPlayer=1,",
       {},
       "lvl.csv line 1: header cell 2 is \"Tower 2\", expected \"Tower 1\""},
      {"", {}, "lvl.csv: the table is empty (its first line names the towers: Tower 0,Tower 1,...)"},
      {"\xEF\xBB\xBF \r\n", {}, "lvl.csv: the table is empty"},
      {"\nPlayer=1", {}, "lvl.csv line 1: no header (it names the towers: Tower 0,Tower 1,...)"},
      {TableOfSize(101, 1), {}, "lvl.csv line 1: 101 towers, more than the 100 a level may have"},
      {TableOfSize(1, 10001), {}, "lvl.csv line 10002: more than the 10000 floor rows a level may have"},
  });
  // The largest table allowed reads, and blank lines past the last row do not count as rows.
  EXPECT_EQ(Read(TableOfSize(100, 10000) + "\n\n\n").columns.size(), 100u);
}

TEST(LevelFileTest, ATableThatBeginsWithAByteOrderMarkReadsAsWithout) {
  const std::string table = "Tower 0,Tower 1\nPlayer=100,Normal=80\n,Fat=5";
  EXPECT_EQ(Read("\xEF\xBB\xBF" + table), Read(table));
  // The second mark stays in the first header cell, which then no longer equals Tower 0.
  EXPECT_EQ(ReadError("\xEF\xBB\xBF\xEF\xBB\xBF" + table),
            "lvl.csv line 1: header cell 1 is \"\xEF\xBB\xBFTower 0\", expected \"Tower 0\"")
      << "only one mark, at the very start, is taken away";
}

TEST(LevelFileTest, MessagesShowControlBytesEscapedAndCutLongCells) {
  const std::string h = "Tower 0,Tower 1\n";
  // Control bytes and bytes that are not valid UTF-8 appear as \x with two upper-case hex digits,
  // and quotes and backslashes get a backslash. Valid UTF-8 stays readable: in the third case \xff
  // is escaped, but the two bytes after it are shown as é.
  ExpectErrors({
      {h + "Player=100,Normal=8\x1b[31m\x01", {}, "lvl.csv line 2, Tower 1: bad number \"8\\x1B[31m\\x01\""},
      {h + "Player=100,Nor\"mal\\=1", {}, "lvl.csv line 2, Tower 1: unknown cell \"Nor\\\"mal\\\\=1\""},
      {h + "Player=100,Normal=\xff\xc3\xa9", {}, "lvl.csv line 2, Tower 1: bad number \"\\xFFé\""},
      {"Tower 0,\x07" + std::string(1 << 20, 'x') + "\nPlayer=1,",
       {},
       "lvl.csv line 1: header cell 2 is \"\\x07xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\", expected \"Tower "
       "1\""},
  });
  // The cell has 1048576 bytes. The ellipsis right before the closing quote shows that the cell
  // text itself was cut, with the rest of the message kept after it.
  const std::string huge = ReadError(h + "Player=100," + std::string(1 << 20, 'N'));
  EXPECT_LT(huge.size(), 400u) << "a megabyte cell is cut";
  EXPECT_NE(huge.find("NNN…\""), std::string::npos) << huge.substr(0, 200);
}

TEST(LevelFileTest, TemplatesOutsideTheCatalogueAreRefusedWhereTheFloorStands) {
  // The Boss floor needs template 2, so a family must have at least three templates to hold it.
  const std::string table = "Tower 0,Tower 1\nPlayer=100,\n,Boss=90";
  // First, family 0 has only templates 0 and 1. Second, family 0 is large enough but family 1 is
  // not, and the Boss floor changes to that family when the hero takes the column; add_PrefabID 0
  // does exist there, so the floor is what fails. Third, there is no family 1 for the hero's own
  // column. Fourth, the sidecar's groupID moves Tower 1's floors to family 2, which has one
  // template.
  ExpectErrors({
      {table,
       {},
       "lvl.csv line 3, Tower 1: template 2 does not exist in floor family 0 (it has 2 templates)",
       {{2, 4}}},
      {table,
       R"({"columns": [{"column": 0, "add_PrefabID": 0}, {"column": 1, "add_PrefabID": 0}]})",
       "lvl.csv line 3, Tower 1: template 2 does not exist in floor family 1 (it has 2 templates), which the "
       "floor needs once the hero takes the column over",
       {{3, 2}}},
      {table,
       {},
       "lvl.csv line 2, Tower 0: floor family 1 does not exist (the catalogue has 1 family)",
       {{3}}},
      {table,
       R"({"columns": [{"column": 1, "groupID": 2}]})",
       "lvl.csv line 3, Tower 1: template 2 does not exist in floor family 2 (it has 1 template)",
       {{3, 4, 1}}},
  });
}

TEST(LevelFileTest, MalformedSidecarsNameTheSidecarAndTheEntry) {
  // Tower 0 has floors 0 and 1 with the hero on 1. Tower 1 has floors 0 to 2 with the enemy on 2,
  // and its upgrade on top is floor 3, the only one that can be locked.
  const std::string t = "Tower 0,Tower 1\n,\nPlayer=100,\n,Normal=80\n,Upgrade=x=2";
  // Messages give the path to the entry, such as tutorialPath[1], instead of a line number. A
  // column beyond the int range is reported as 2147483648, one above the largest int, so
  // 18446744073709551615 does not wrap round to a small or negative column that might exist.
  ExpectErrors({
      {t, "{", "lvl.json: malformed JSON: [json.exception.parse_error.101]"},
      {t, "", "lvl.json: malformed JSON: "},
      {t, R"({"finishColumn": 1e400})", "lvl.json: malformed JSON: [json.exception.out_of_range.406]"},
      {t, "[1]", "lvl.json: must be a JSON object"},
      {t, R"({"finish": 1})", "lvl.json: unknown key \"finish\""},
      {t, R"({"finishColumn": 2})",
       "lvl.json: finishColumn: column 2 does not exist (the table has 2 towers, Tower 0 to Tower 1)"},
      {t, R"({"finishColumn": 18446744073709551615})",
       "lvl.json: finishColumn: column 2147483648 does not exist"},
      {t, R"({"tutorial": 1})", "lvl.json: tutorial: must be true or false"},
      {t, R"({"tutorial": true})",
       "lvl.json: tutorial: a tutorial level needs a \"tutorialPath\" of the hero's start slot and at least "
       "one target"},
      {t, R"({"tutorial": true, "tutorialPath": [{"column": 0, "floor": 1, "slot": 0}]})",
       "lvl.json: tutorialPath: a tutorial level needs"},
      {t, R"({"tutorialPath": [{"column": 0, "floor": 1, "slot": 0}, {"column": 1, "floor": 2, "slot": 0}]})",
       "lvl.json: tutorialPath: belongs to a tutorial level (\"tutorial\": true)"},
      {t,
       R"({"tutorial": true, "tutorialPath": [{"column": 0, "floor": 1, "slot": 0}, {"column": 1, "floor": 3}]})",
       "lvl.json: tutorialPath[1]: Tower 1 has no floor 3 (it has 3 floors, 0 to 2)"},
      {t, R"({"tutorial": true, "tutorialPath": [{"column": 0, "floor": 1, "slot": -1}]})",
       "lvl.json: tutorialPath[0]: \"slot\" must be a whole number from 0 to 2147483647"},
      {t, R"({"tutorial": true, "tutorialPath": [{"column": 0, "floor": 1, "slot": 0, "side": 1}]})",
       "lvl.json: tutorialPath[0]: unknown key \"side\""},
      {t, R"({"locks": {}})", "lvl.json: locks: must be a JSON array"},
      {t, R"({"columns": [{"column": -1}]})", "lvl.json: columns[0]: column -1 does not exist"},
      {t, R"({"columns": [{"column": 0, "add_PrefabID": 5}]})",
       "lvl.json: columns[0]: template 5 does not exist in floor family 1 (it has 5 templates)"},
      {t, R"({"columns": [{"column": 0}, {"column": 0}]})",
       "lvl.json: columns[1]: a second entry for Tower 0"},
      {t, R"({"templates": [{"column": 1, "floor": 7, "prefabID": 1}]})",
       "lvl.json: templates[0]: Tower 1 has no floor 7 (it has 3 floors, 0 to 2)"},
      {t, R"({"templates": [{"column": 1, "floor": 2, "prefabID": 9}]})",
       "lvl.json: templates[0]: template 9 does not exist in floor family 0 (it has 5 templates)"},
      {t, R"({"templates": [{"column": 1, "floor": 2}]})",
       "lvl.json: templates[0]: names neither groupID nor prefabID"},
      {t,
       R"({"templates": [{"column": 1, "floor": 2, "prefabID": 1}, {"column": 1, "floor": 2, "groupID": 0}]})",
       "lvl.json: templates[1]: a second template for floor 2 of Tower 1"},
      {t, R"({"locks": [{"column": 1, "floor": 2, "lockComplateStep": 2}]})",
       "lvl.json: locks[0]: floor 2 of Tower 1 is not one of the column's upgrade floors (the Upgrade cells "
       "at the "
       "top of an enemy column; here floors 3 to 3)"},
      {t, R"({"locks": [{"column": 0, "floor": 1, "lockComplateStep": 2}]})",
       "lvl.json: locks[0]: floor 1 of Tower 0 is not one of the column's upgrade floors (the Upgrade cells "
       "at the "
       "top of an enemy column; this column has none)"},
      {t, R"({"locks": [{"column": 1, "floor": 3, "lockComplateStep": 0}]})",
       "lvl.json: locks[0]: \"lockComplateStep\" must be a whole number from 1 to 2147483647"},
      {t, R"({"locks": [{"column": 1, "floor": 3, "lockCompleteStep": 2}]})",
       "lvl.json: locks[0]: unknown key \"lockCompleteStep\""},
      {t, R"({"chests": [{"column": 1, "floor": 2, "figure": 1, "coin": 5}]})",
       "lvl.json: chests[0]: floor 2 of Tower 1 has no figure 1 (it holds 1 figure)"},
      {t, R"({"chests": [{"column": 1, "floor": 2, "figure": 0, "coin": -5}]})",
       "lvl.json: chests[0]: \"coin\" must be a whole number from 0 to 2147483647"},
      {t, R"({"chests": [{"column": 1, "floor": 2, "figure": 0, "coin": 2.5}]})",
       "lvl.json: chests[0]: \"coin\" must be a whole number"},
      {t, R"({"chests": [{"column": 1, "floor": 2, "figure": 0}]})", "lvl.json: chests[0]: needs \"coin\""},
      {t,
       R"({"chests": [{"column": 1, "floor": 2, "figure": 0, "coin": 1}, {"column": 1, "floor": 2, "figure": 0,
          "coin": 2}]})",
       "lvl.json: chests[1]: a second chest on figure 0 of floor 2 of Tower 1"},
  });
}

// Builds a level that both writers accept, applies one change and returns the first refusal. The
// table is written before the sidecar, so a fault that both would notice is reported by the table
// writer. Tower 1 has three floors and one upgrade, which is therefore called floor 3 in the
// messages.
std::string WriteError(const std::function<void(LevelFile&)>& change) {
  LevelFile level;
  level.columns.push_back({{Empty(1), Hero(100)}, {}, false, 1, kInsertedFloorPrefabID});
  level.columns.push_back({{Empty(0), Empty(0), Enemy(FigureKind::Normal, 80)},
                           {{false, 0, 2, UpgradeType::Multiple}},
                           true,
                           1,
                           0});
  change(level);
  try {
    WriteLevelTable(level);
    WriteSidecar(level);
  } catch (const LevelFileError& error) {
    return error.what();
  }
  return "(written without error)";
}

// Each case would either be lost in the text or come back as something else. An empty floor on top
// of a column, for instance, is written as an empty cell, and the reader takes that for no floor
// at all.
TEST(LevelFileTest, WritersRefuseWhatWouldNotReadBackTheSame) {
  const struct {
    std::function<void(LevelFile&)> change;
    std::string message;
  } cases[] = {
      {[](LevelFile& l) { l.columns.clear(); }, "a level has at least one column"},
      {[](LevelFile& l) { l.columns[0].floors[1] = Empty(1); },
       "a level has exactly one Player floor, this one has 0"},
      {[](LevelFile& l) { l.columns[1].floors[0] = Hero(5); },
       "a level has exactly one Player floor, this one has 2"},
      {[](LevelFile& l) {
         // The reader turns upgrades in the hero's column into pick-up floors, so an entry in
         // towerUpgrades would come back in floors.
         l.columns[0].towerUpgrades.push_back({false, 0, 1, UpgradeType::Add});
       },
       "Tower 0: the hero's column has no upgrade floors of its own (its Upgrade cells are pick-ups)"},
      {[](LevelFile& l) { l.columns[1].floors.push_back(PickUp(UpgradeType::Add, 5, 0)); },
       "Tower 1, floor 3: a pick-up floor at the top of an enemy column reads back as a column upgrade "
       "floor"},
      {[](LevelFile& l) { l.columns[0].floors.push_back(Empty(1)); },
       "Tower 0, floor 2: an empty floor at the top of a column reads back as no floor"},
      {[](LevelFile& l) { l.columns[1].floors[2] = Pair(FigureKind::Fat, 1, 2); },
       "Tower 1, floor 2: an enemy floor holds one Normal, Fat or Muscle figure, or a Normal or Muscle "
       "figure and a "
       "Fat one"},
      {[](LevelFile& l) { l.columns[1].floors[2].cell = CellKind::Boss; },
       "Tower 1, floor 2: a Boss floor holds exactly one Boss figure"},
      {[](LevelFile& l) { l.columns[1].floors[2].figures[0].healt = -1; },
       "Tower 1, floor 2: negative health -1"},
      {[](LevelFile& l) { l.columns[1].floors[2].figures[0].healt = 12345678; },
       "Tower 1, floor 2: health 12345678 cannot be written exactly in 7 significant digits"},
      {[](LevelFile& l) {
         // An enemy cell has no place for an upgrade, so the value would vanish without a message.
         l.columns[1].floors[2].upgrade = {UpgradeType::Add, 1};
       },
       "Tower 1, floor 2: only an Upgrade floor carries an upgrade"},
      {[](LevelFile& l) { l.columns[1].towerUpgrades[0].upgradeType = UpgradeType::Null; },
       "Tower 1, floor 3: an upgrade needs the operation Add, Multiple or Percent"},
      {[](LevelFile& l) { l.columns[1].towerUpgrades[0].value = std::numeric_limits<float>::quiet_NaN(); },
       "Tower 1, floor 3: upgrade value NaN is not finite"},
      {[](LevelFile& l) { l.columns[1].finishTower = false; },
       "a level has exactly one finish column, this one has 0"},
      {[](LevelFile& l) { l.tutorial = true; },
       "a tutorial level needs a path of the hero's start slot and at least one target, and only a tutorial "
       "level has one"},
      {[](LevelFile& l) {
         // The reverse of the case before: a path without the tutorial flag. Flag and path must be
         // present together, as the sidecar reader also demands.
         l.tutorialPath = {{0, 1, 0}, {1, 2, 0}};
       },
       "a tutorial level needs a path of the hero's start slot and at least one target, and only a tutorial "
       "level has one"},
      {[](LevelFile& l) { l.columns[0].finishTower = true; },
       "a level has exactly one finish column, this one has 2"},
      {[](LevelFile& l) { l.columns[1].towerUpgrades[0].lockTower = true; },
       "Tower 1, floor 3: a lock needs lockComplateStep of at least 1"},
      {[](LevelFile& l) { l.columns[1].towerUpgrades[0].lockComplateStep = 2; },
       "Tower 1, floor 3: lockComplateStep without a lock"},
      {[](LevelFile& l) { l.columns[1].floors[2].figures[0].chestCoin = -1; },
       "Tower 1, floor 2: a chest with a negative coin count"},
  };
  // Every change gets a fresh level, so the cases do not affect one another. Unlike ExpectErrors
  // this compares the whole message. The health 12345678 is refused because it has eight digits:
  // rounded to seven it would be 12345680.
  for (const auto& c : cases) EXPECT_EQ(WriteError(c.change), c.message);
}

// Random tables and sidecars built from the pieces of the grammar and from garbage: each one is read as a
// level or refused with a LevelFileError; anything else (another exception, a crash, a sanitizer report)
// fails. Half of the tables hold only good cells and one hero, so that the reader also runs to its end.
TEST(LevelFileTest, GarbageIsReadOrRefusedButNeverCrashes) {
  // None of these is a Player cell, so a table built only from them keeps the one hero given in
  // its first row. The list includes a cell with spaces around it and figures with zero health.
  const std::vector<std::string> good = {"",         "Normal=80",     "Fat=1.5E+07",   "Muscle=300/Fat=200",
                                         "Boss=900", "Upgrade=x=2",   "Upgrade=+=-10", "Upgrade=%=50",
                                         " Fat=5 ",  "Normal=0/Fat=0"};
  const std::vector<std::string> bad = {
      "Player=",           "Normal=nan", "Fat=1e400", "Upgrade==",
      "Upgrade=x=",        "=",          "/",         "Normal=1/Fat=2/Fat=3",
      "Player=2147483648", "\xff\xfe",   "Tower 1",   "\t",
      "Player=100",        "Boss=-0",    ",",         "Normal=-1"};
  const std::vector<std::string> headers = {"Tower 0,Tower 1,Tower 2", "Tower 0", "", "Tower 1", "Tower 0,,"};
  std::vector<std::string> json;
  std::istringstream pieces(
      R"({ } [ ] , : "column" "floor" "templates" "locks" "chests" "finishColumn" "prefabID"
      "lockComplateStep" "coin" "figure" 0 1 2 -1 1e9 1e400 true null "x")");
  // Extraction splits at white space, so each bracket, key and number becomes a piece of its own,
  // to be joined later in any order.
  for (std::string piece; pieces >> piece;) json.push_back(piece);
  // A fixed seed gives the same 4000 inputs on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  // Takes the remainder instead of using a standard distribution, whose results may differ between
  // library implementations; the output of mt19937 itself is set by the standard.
  const auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  int levels = 0;
  int errors = 0;
  for (int i = 0; i < 4000; ++i) {
    // Even rounds start from a header of three towers and a hero. Odd rounds draw any header,
    // including an empty one, and may mix in bad cells.
    const bool wellFormed = i % 2 == 0;
    std::string table = wellFormed ? "Tower 0,Tower 1,Tower 2\nPlayer=100" : pick(headers);
    for (int row = static_cast<int>(random() % 6); row > 0; --row) {
      table += random() % 2 ? "\n" : "\r\n";
      // Counts down from at most 2, giving one to three cells with a comma after all but the last.
      // A well-formed row thus never has more cells than its three towers.
      for (int cell = static_cast<int>(random() % 3); cell >= 0; --cell) {
        table += pick(wellFormed || random() % 2 ? good : bad) + (cell ? "," : "");
      }
    }
    std::optional<std::string> sidecar;
    // About one round in four gets a sidecar, of up to 11 random pieces. The others leave it
    // unset, so that the table decides the result.
    if (random() % 4 == 0) {
      sidecar = "";
      for (int n = static_cast<int>(random() % 12); n > 0; --n) *sidecar += pick(json);
    }
    // Another exception type passes this catch and fails the test.
    try {
      Read(table, sidecar);
      ++levels;
    } catch (const LevelFileError&) {
      ++errors;
    }
  }
  // These floors keep the test meaningful: a reader that refused nearly everything, or accepted
  // nearly everything, would also never crash.
  EXPECT_GT(levels, 500);
  EXPECT_GT(errors, 500);
}

TEST(LevelFileTest, LoadLevelFileReadsTheSidecarBesideTheTable) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("stackfall_levelfile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path table = folder / "level_test.csv";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read. The sidecars below are written in the same way.
  std::ofstream(table) << "Tower 0,Tower 1\nPlayer=100,Normal=80";

  // No level_test.json exists yet: a table without a sidecar beside it loads with the defaults and
  // is not an error.
  EXPECT_FALSE(LoadLevelFile(table, kCatalogue).tutorial);
  std::ofstream(folder / "level_test.json")
      << R"({"tutorial": true, "tutorialPath": [{"column": 0, "floor": 0, "slot": 0},
                                                {"column": 1, "floor": 0, "slot": 0}]})";
  const LevelFile teaching = LoadLevelFile(table, kCatalogue);
  EXPECT_TRUE(teaching.tutorial);
  EXPECT_EQ(teaching.tutorialPath, (std::vector<LevelSlotRef>{{0, 0, 0}, {1, 0, 0}}));
  // Opening the stream empties the old file first, so the valid sidecar is replaced by one that
  // breaks off after its first key.
  std::ofstream(folder / "level_test.json") << R"({"tutorial": )";
  try {
    LoadLevelFile(table, kCatalogue);
    ADD_FAILURE() << "a malformed sidecar was read";
  } catch (const LevelFileError& error) {
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the sidecar's full path and not with the table's.
    EXPECT_EQ(std::string(error.what()).rfind((folder / "level_test.json").string() + ": malformed JSON", 0),
              0u)
        << error.what();
  }
  try {
    // Unlike a missing sidecar, a missing table is refused, with the same exception type as a
    // malformed one.
    LoadLevelFile(folder / "missing.csv", kCatalogue);
    ADD_FAILURE() << "a missing table was read";
  } catch (const LevelFileError& error) {
    EXPECT_EQ(std::string(error.what()), (folder / "missing.csv").string() + ": no such file");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content
