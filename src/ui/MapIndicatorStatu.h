#pragma once

#include <cstdint>

/// How far the player has come with the level a mark of the level map stands for; the values are the stored
/// integers.
enum class MapIndicatorStatu : std::int32_t {
  Null = 0,      ///< no mark shown
  Empty = 1,     ///< a level not yet reached
  Current = 2,   ///< the level about to be played
  Complate = 3,  ///< a finished level
};
