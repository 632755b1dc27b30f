/*
 * Selects a variant's list and its loop index.
 */
#include "core/LevelData.h"

const std::vector<std::string>* LevelData::LevelsFor(ABVarient variant) const {
  switch (variant) {
    case ABVarient::Test4_Control:
      return &controlVarientLevels;
    case ABVarient::Test4_A:
      return &aVarientLevels;
  }
  return nullptr;
}

int LevelData::LoopStartFor(int count) {
  // A list of 73 names gives 72; one of 72 gives 0.
  return count > kLoopStart ? kLoopStart : 0;
}
