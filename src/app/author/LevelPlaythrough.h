#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::author {

/// One fight of a played level.
struct FightRecord {
  /// The table column of the enemies (0 for "Tower 0").
  int column = 0;
  /// The hero's health as the fight began.
  int healt = 0;
  /// The sum of the enemies' health it faced.
  int faced = 0;

  bool won() const { return healt >= faced; }
  /// The hero's health over the sum it faced; infinite against nothing.
  double Margin() const;
};

/// How the bot played one level file headless.
struct PlaythroughResult {
  /// Empty when the level was read and played; else the one-line reason it could not be.
  std::string error;
  bool won = false;
  /// The bot found nothing to do (its reason is in `log`).
  bool stuck = false;
  /// Drags of the hero the bot made.
  int moves = 0;
  std::vector<FightRecord> fights;
  /// One line for each column taken over while an enemy still stood on it.
  std::vector<std::string> standingAtTakeover;
  /// Coins of chests opened in the level.
  int chestCoins = 0;
  /// Game seconds from the level's first frame to its end.
  double seconds = 0.0;
  /// The hero's health along the way: a line per fight and per column taken over, then the outcome.
  std::vector<std::string> log;

  /// The smallest margin of a won fight; 0 when no fight was won.
  double SmallestMargin() const;
  /// Won, with no column taken over under a standing enemy.
  bool Sound() const { return error.empty() && won && !stuck && standingAtTakeover.empty(); }
};

/// Plays the level file at `table` (with its sidecar) once with the bot, headless, with a fresh record that
/// is not stored, the engine's generator seeded with `seed`, at `framesPerSecond` frames per game second.
/// Fights, takeovers and chests are read from the event bus as they happen.
PlaythroughResult PlayLevelFile(const std::filesystem::path& table, std::uint32_t seed,
                                int framesPerSecond = 60);

}  // namespace app::author
