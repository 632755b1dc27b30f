#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/NumberFormat.h"

namespace content {

/// The general numeric format of the game's texts (see core/NumberFormat.h).
using ::FormatGeneral;

/// The finite number that the whole of `text` spells in decimal ("12", "-2.5", "1.234568E+07"); none for any
/// other text, for "inf" and "nan", and for a number outside the range of a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace content
