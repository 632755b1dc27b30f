#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace content {

/// Reads a level table back into per-tower lists of raw cells, for an author to look at or to build from.
/// An authoring tool; nothing in the running game uses it.
class CSVReader {
 public:
  /// One tower of a read table: its header cell and its non-empty cells in row order.
  struct CSVTowerData {
    /// The raw text of one non-empty cell.
    struct CSVFlourData {
      std::string data;
    };

    std::string towerName;
    std::vector<CSVFlourData> flourDatas;

    /// Replaces `flourDatas` with one entry per non-empty cell of `columns`, in order.
    void SetFlourData(const std::vector<std::string>& columns);
  };

  /// The templates a level is built from when it is built from a read table.
  struct PrefabData {
    engine::Template towerTemplate;
    engine::Template towerManager;
    engine::Template upgrade;
    engine::Template player;
    std::vector<engine::Template> enemys;
  };

  /// The table file last read.
  std::filesystem::path csvData;
  /// The towers of the last Read.
  std::vector<CSVTowerData> cSVTowerDatas;
  PrefabData prefabData;
  /// Columns built from the table; empty until something builds them.
  std::vector<engine::Ref<engine::GameObject>> towers;

  /// Reads the table at `path` into `cSVTowerDatas` (and remembers it in `csvData`). Throws
  /// content::LevelFileError naming the path, with nothing changed, when the file cannot be read.
  void Read(const std::filesystem::path& path);
  /// Reads table `text` into `cSVTowerDatas` as Read does.
  void ReadText(std::string_view text);

  /// The header line trimmed at both ends and cut at every comma; the cells are not trimmed.
  static std::vector<std::string> GetHeader(std::string_view line);
  /// Cell `index` of every line after the first, each line trimmed at both ends and cut at commas; a line
  /// with fewer cells gives an empty one.
  static std::vector<std::string> GetColumn(const std::vector<std::string_view>& lines, std::size_t index);
};

}  // namespace content
