#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace content {

/// `value` in the general numeric format: up to 7 significant digits, no trailing zeros, '.' as the decimal
/// separator and no decimal point for whole values; exponent form ("1.234568E+07", "1E-05") below 1E-04 and
/// from 1E+07 on; "NaN", "Infinity" and "-Infinity" for the values that are not finite.
std::string FormatGeneral(float value);

/// The finite number that the whole of `text` spells in decimal ("12", "-2.5", "1.234568E+07"); none for any
/// other text, for "inf" and "nan", and for a number outside the range of a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace content
