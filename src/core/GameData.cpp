/*
 * Resets progress in memory and derives the player-facing level number from levelLoop.
 */
#include "core/GameData.h"

#include <limits>

void GameData::ResetGameData() {
  coin = 0;
  level = 0;
  levelLoop = 0;
}

int GameData::LevelNumber() const {
  return levelLoop == std::numeric_limits<int>::max() ? levelLoop : levelLoop + 1;
}
