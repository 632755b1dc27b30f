#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/LevelFile.h"
#include "content/LevelFileReader.h"

class LevelData;

namespace content {

/// The level files the game plays, read and checked once at start-up so a bad file is reported before play
/// begins, not when the player reaches it. Each level keeps the texts it was read from and is read from them
/// again, once, when it is first asked for: start-up checks a hundred levels and plays one, and a level held
/// as its texts is a few hundred bytes where the read level is a few hundred small blocks.
class LevelLibrary {
 public:
  /// The table file of a level name: `<content>/levels/<name>.csv`.
  static std::filesystem::path TablePath(const std::string& levelName);

  /// Reads the level of every name in both lists. On the first bad file returns its message (naming the
  /// file, the line and the column) and keeps what was read before it. `alongside`, when given, runs on the
  /// calling thread while the reading threads begin on the files, before it reads any itself; what it throws
  /// is thrown here once the reads have ended.
  std::optional<std::string> LoadLists(const LevelData& lists, const content::FloorTemplateCounts& templates,
                                       const std::function<void()>& alongside = {});
  /// Reads one level file under `name`; returns the message when it is bad.
  std::optional<std::string> LoadFile(const std::string& name, const std::filesystem::path& table,
                                      const content::FloorTemplateCounts& templates);
  /// The level read under `name`, or nullptr.
  const content::LevelFile* Find(const std::string& name) const;
  std::size_t size() const { return levels_.size(); }

 private:
  /// A level that was read and checked: its texts and templates, and the level once it is asked for.
  struct Entry {
    LevelText text;
    std::shared_ptr<const FloorTemplateCounts> templates;
    mutable std::optional<LevelFile> level;
  };

  std::map<std::string, Entry, std::less<>> levels_;
};

}  // namespace content
