#pragma once

#include <cstdint>

/// What kind of level a mark of the level map stands for; the values are the stored integers.
enum class MapIndicatorType : std::int32_t {
  Null = 0,   ///< no mark shown
  Empty = 1,  ///< an ordinary level
  Boss = 2,   ///< the boss level of the stretch
  Chest = 3,  ///< the chest level of the stretch
};
