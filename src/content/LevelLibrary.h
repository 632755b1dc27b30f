#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "content/LevelFile.h"

class LevelData;

namespace content {

/// The level files the game plays, read and checked once at start-up so a bad file is reported before play
/// begins, not when the player reaches it.
class LevelLibrary {
 public:
  /// The table file of a level name: `<content>/levels/<name>.csv`.
  static std::filesystem::path TablePath(const std::string& levelName);

  /// Reads the level of every name in both lists. On the first bad file returns its message (naming the
  /// file, the line and the column) and keeps what was read before it.
  std::optional<std::string> LoadLists(const LevelData& lists, const content::FloorTemplateCounts& templates);
  /// Reads one level file under `name`; returns the message when it is bad.
  std::optional<std::string> LoadFile(const std::string& name, const std::filesystem::path& table,
                                      const content::FloorTemplateCounts& templates);
  /// The level read under `name`, or nullptr.
  const content::LevelFile* Find(const std::string& name) const;
  std::size_t size() const { return levels_.size(); }

 private:
  std::map<std::string, content::LevelFile, std::less<>> levels_;
};

}  // namespace content
