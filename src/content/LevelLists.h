#pragma once

#include <string>
#include <string_view>

class LevelData;

namespace content {

/// Reads the two level lists from a content file of the form
/// {"controlVarientLevels":["level_001",...],"aVarientLevels":[...]}.
class LevelLists {
 public:
  LevelLists() = delete;

  /// The content file of the game's level lists.
  static constexpr std::string_view kFile = "levels/lists.json";

  /// Fills `into` from content file `file`; false, with one error line naming the file and `into` untouched,
  /// when the file is missing or not of the form above.
  static bool Load(LevelData& into, std::string_view file = kFile);
  /// Fills `into` from JSON `text`; false, with `error` saying why and `into` untouched, when `text` is not
  /// of the form above (both members present, each a list of non-empty names).
  static bool Parse(std::string_view text, LevelData& into, std::string& error);
};

}  // namespace content
