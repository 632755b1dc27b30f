#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/LevelFile.h"

namespace content {

class TextFolder;

/// The texts of one level and the file names that messages quote.
struct LevelText {
  std::string tableName;
  std::string table;  ///< the comma-separated table
  std::string sidecarName;
  std::optional<std::string> sidecar;  ///< the JSON sidecar; none when the level has none
};

/// The largest level the reader takes: a bigger one is refused before it is built, so a wrong or hostile file
/// cannot make the game build towers for minutes or run out of memory.
inline constexpr std::size_t kMaxLevelTowers = 100;
inline constexpr std::size_t kMaxLevelRows = 10000;
inline constexpr std::uintmax_t kMaxLevelFileBytes = 4 << 20;

/// Reads a level from its table and sidecar, checking every floor's template against `templates`.
/// Throws LevelFileError with one message that names the file, the line (from 1) and the column at fault.
LevelFile ReadLevelFile(const LevelText& text, const FloorTemplateCounts& templates);

/// Reads the table at `tablePath` and, when it exists, the sidecar beside it (the same name with extension
/// ".json"), as ReadLevelFile does; a file that cannot be opened is a LevelFileError naming it.
LevelFile LoadLevelFile(const std::filesystem::path& tablePath, const FloorTemplateCounts& templates);
/// The texts of the table `tableName` and, when it exists, of the sidecar `sidecarName`, both names taken as
/// the text they are; a file that cannot be opened is a LevelFileError naming it.
LevelText ReadLevelText(std::string tableName, std::string sidecarName);
/// The same, opening files directly in `folder` by their names.
LevelText ReadLevelText(const TextFolder& folder, std::string tableName, std::string sidecarName);

}  // namespace content
