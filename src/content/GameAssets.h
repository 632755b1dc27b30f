#pragma once

class GameData;
class LevelData;

namespace content {

/// The data objects shared by the whole run: the one game record and the one pair of level lists. Scene
/// builders hand them to the components that hold them.
class GameAssets {
 public:
  GameAssets() = delete;

  /// The game record; fresh values until something loads it.
  static GameData& gameData();
  /// The level lists; empty until something fills them.
  static LevelData& levelData();
  /// Back to a fresh record and empty lists, for tests and tools that start over within one process.
  static void Reset();
};

}  // namespace content
