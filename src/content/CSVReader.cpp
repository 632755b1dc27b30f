/*
 * Cuts a comma separated table into columns: the first line gives the tower names, and each name
 * then collects the cells below it. The new list is built aside and replaces the old one only when
 * it is complete.
 */
#include "content/CSVReader.h"

#include "content/TableText.h"

namespace content {

void CSVReader::CSVTowerData::SetFlourData(const std::vector<std::string>& columns) {
  std::vector<CSVFlourData> floors;
  for (const std::string& cell : columns) {
    // Dropping empty cells closes the gaps, so an index in flourDatas is not a row number of the
    // table.
    if (!cell.empty()) floors.push_back({cell});
  }
  flourDatas = std::move(floors);
}

void CSVReader::Read(const std::filesystem::path& path) {
  const std::string text = content::ReadTextFile(path);
  ReadText(text);
  // Set last, so a file that fails to load leaves the former path and towers in place.
  csvData = path;
}

void CSVReader::ReadText(std::string_view text) {
  const std::vector<std::string_view> lines = content::SplitAt(text, '\n');
  std::vector<CSVTowerData> read;
  const std::vector<std::string> names = GetHeader(lines[0]);
  for (std::size_t i = 0; i < names.size(); ++i) {
    CSVTowerData tower;
    tower.towerName = names[i];
    tower.SetFlourData(GetColumn(lines, i));
    read.push_back(std::move(tower));
  }
  cSVTowerDatas = std::move(read);
}

std::vector<std::string> CSVReader::GetHeader(std::string_view line) {
  std::vector<std::string> cells;
  for (std::string_view cell : content::SplitAt(content::TrimBlank(line), ',')) cells.emplace_back(cell);
  return cells;
}

std::vector<std::string> CSVReader::GetColumn(const std::vector<std::string_view>& lines, std::size_t index) {
  std::vector<std::string> column;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = content::SplitAt(content::TrimBlank(lines[i]), ',');
    // Rows may be shorter than the header; the missing cell counts as empty.
    column.emplace_back(index < cells.size() ? cells[index] : std::string_view());
  }
  return column;
}

}  // namespace content
