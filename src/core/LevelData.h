#pragma once

#include <string>
#include <vector>

#include "core/ABVarient.h"

/// The two level orders: level scene names in play order, one list per variant. From index 72 to the end a
/// list forms the loop that is played again after its last name.
class LevelData {
 public:
  /// The first index of the repeating part of a list.
  static constexpr int kLoopStart = 72;

  /// Level scene names in play order for Test4_Control.
  std::vector<std::string> controlVarientLevels;
  /// Level scene names in play order for Test4_A.
  std::vector<std::string> aVarientLevels;

  /// The list played in `variant`; nullptr for a value that is no member.
  const std::vector<std::string>* LevelsFor(ABVarient variant) const;
  /// The index play goes on at after the last name of a list of `count` names: kLoopStart, or 0 for a list
  /// too short to reach it, so that the index always names a scene.
  static int LoopStartFor(int count);
};
