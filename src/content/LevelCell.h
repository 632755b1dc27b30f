#pragma once

#include <string>
#include <string_view>

#include "content/LevelFile.h"

namespace content {

/// Reads one cell of a level table, already trimmed, into a floor whose family and template are still 0.
/// Throws LevelFileError with `where` followed by the reason when the text is no cell of the grammar.
LevelFloor ParseCell(std::string_view text, std::string_view where);

/// The cell text of `floor`. Throws LevelFileError with `where` and the reason when the floor has no cell
/// form (figures that do not fit its kind, a negative health, a health that 7 significant digits cannot
/// carry, an upgrade without an operation or with a value that is not finite).
std::string FormatCell(const LevelFloor& floor, std::string_view where);

/// The cell text of an upgrade ("Upgrade=x=2"); throws LevelFileError as FormatCell does.
std::string FormatUpgradeCell(const LevelUpgrade& upgrade, std::string_view where);

}  // namespace content
