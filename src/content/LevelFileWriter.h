#pragma once

#include <string>

#include "content/LevelFile.h"

namespace content {

/// The table text of `level`: the header "Tower 0,Tower 1,..." and one row per floor, bottom first, each row
/// one cell per column; a column's upgrade floors follow its floors. Lines end with a line feed, the last has
/// none. Throws LevelFileError naming the column and floor of anything the table cannot say so that reading
/// it back gives the same level (see content/levels/README.md).
std::string WriteLevelTable(const LevelFile& level);

}  // namespace content
