#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/author/LevelPlaythrough.h"

class LevelData;

namespace app::author {

/// One shipped level as the report shows it.
struct DifficultyRow {
  /// Position in the control list, from 1 (the level number a player sees on a first pass).
  int number = 0;
  std::string name;
  /// Columns, floors and enemy floors of the level at its start.
  int columns = 0;
  int floors = 0;
  int enemyFloors = 0;
  bool chest = false;
  bool boss = false;
  PlaythroughResult play;
};

/// Plays every level of the lists once with the bot (the control list in order, then the names only the
/// other list has), each with the generator seeded with `seed`. A level file that cannot be read gives a
/// row whose play has the error.
std::vector<DifficultyRow> PlayListedLevels(const LevelData& lists, std::uint32_t seed,
                                            int framesPerSecond = 60);

/// The Markdown page of the report: how it was made, then a table of the rows (level, size, moves, fights,
/// smallest margin, chest and boss marks, outcome).
std::string DifficultyMarkdown(const std::vector<DifficultyRow>& rows, std::uint32_t seed);

}  // namespace app::author
