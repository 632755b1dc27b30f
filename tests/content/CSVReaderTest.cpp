/*
 * Checks how table text becomes towers with their cells, first through the static line helpers and
 * then through whole reads from text and from a file. A reader keeps its last result, so the tests
 * use one reader twice to see when that result is replaced and when it survives.
 */
#include "content/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/LevelFile.h"

namespace content {
namespace {

std::vector<std::string> Cells(const CSVReader::CSVTowerData& tower) {
  std::vector<std::string> cells;
  for (const auto& floor : tower.flourDatas) cells.push_back(floor.data);
  return cells;
}

TEST(CSVReaderTest, HeaderAndColumnsTrimLinesButNotCells) {
  EXPECT_EQ(CSVReader::GetHeader("  Tower 0, Tower 1\r"), (std::vector<std::string>{"Tower 0", " Tower 1"}));
  // The first line is skipped as the header. A row too short for the column gives an empty cell,
  // so the result still has one cell per row.
  const std::vector<std::string_view> lines = {"Tower 0,Tower 1", " Normal=5,\r", "Player=1", ",Fat=3 , "};
  EXPECT_EQ(CSVReader::GetColumn(lines, 1), (std::vector<std::string>{"", "", "Fat=3 "}));
}

// Carriage returns, a short row and an empty last line leave empty cells, which are no floors.
TEST(CSVReaderTest, ReadKeepsNonEmptyCellsInRowOrder) {
  CSVReader reader;
  reader.ReadText("Tower 0,Tower 1\r\nPlayer=100,Normal=80\r\n,\r\nUpgrade=+=5\r\n");
  ASSERT_EQ(reader.cSVTowerDatas.size(), 2u);
  EXPECT_EQ(reader.cSVTowerDatas[0].towerName, "Tower 0");
  EXPECT_EQ(Cells(reader.cSVTowerDatas[0]), (std::vector<std::string>{"Player=100", "Upgrade=+=5"}));
  EXPECT_EQ(Cells(reader.cSVTowerDatas[1]), (std::vector<std::string>{"Normal=80"}));
  // A second read replaces the towers of the first instead of adding to them.
  reader.ReadText("Tower 0\nNormal=5\n");
  ASSERT_EQ(reader.cSVTowerDatas.size(), 1u);
  EXPECT_EQ(Cells(reader.cSVTowerDatas[0]), (std::vector<std::string>{"Normal=5"}));
}

TEST(CSVReaderTest, MissingFileNamesItAndKeepsTheLastRead) {
  CSVReader reader;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "csvreader_test_table.csv";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // read.
  std::ofstream(path) << "Tower 0\nPlayer=10";
  reader.Read(path);
  std::filesystem::remove(path);
  EXPECT_EQ(reader.csvData, path);
  try {
    reader.Read(path);
    ADD_FAILURE() << "read a missing file";
  } catch (const content::LevelFileError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
  ASSERT_EQ(reader.cSVTowerDatas.size(), 1u);
  EXPECT_EQ(Cells(reader.cSVTowerDatas[0]), (std::vector<std::string>{"Player=10"}));
}

}  // namespace
}  // namespace content
