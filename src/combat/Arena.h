#pragma once

#include <vector>

#include "engine/Ref.h"

class Character;

/// One fight: the hero and the enemies facing it, and its decision.
struct Arena {
  /// The hero wins this fight; set by WinOrLose.
  bool win = false;
  /// The hero loses this fight; set by WinOrLose.
  bool lose = false;
  /// The hero; none until added.
  engine::Ref<Character> player;
  /// The enemies facing the hero, in the order they were added, each at most once.
  std::vector<engine::Ref<Character>> teamEnemy;

  /// Blocks every fighter, then decides: a loss when the hero's health is below the enemies' sum, else a
  /// win (equal is a win).
  void WinOrLose();
  /// The sum of the enemies' health, saturated at the limits of int; 0 without enemies.
  int EnemysTotalDamage() const;
  /// Moves one point: the hero gains 1, the first enemy with health above 0 loses 1; both labels are written.
  void EnemyAddDamage();
};
