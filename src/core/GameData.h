#pragma once

#include "core/ABVarient.h"

/// The player's progress record. One lives for the whole run; components hold it by pointer and save it
/// through SaveManager right after they change it.
class GameData {
 public:
  /// Index of the next level scene in the active level list.
  int level = 0;
  /// Levels won so far; the level number shown and reported is levelLoop + 1.
  int levelLoop = 0;
  /// The coin balance.
  int coin = 0;
  /// Whether the lose panel shows its retry button.
  bool retryButton = false;
  /// Haptics on or off.
  bool vibration = false;
  /// Whether the variant of the level order has been drawn on this install.
  bool setABVarient = false;
  /// The variant of the level order.
  ABVarient aBVarient = ABVarient::Test4_Control;

  /// Sets coin, level and levelLoop to 0 and leaves the rest; does not save.
  void ResetGameData();
  /// levelLoop + 1, held at the largest int instead of overflowing.
  int LevelNumber() const;
};
