#pragma once

#include <string>

/// `value` in the general numeric format: up to 7 significant digits, no trailing zeros, '.' as the decimal
/// separator and no decimal point for whole values; exponent form ("1.234568E+07", "1E-05") below 1E-04 and
/// from 1E+07 on; "NaN", "Infinity" and "-Infinity" for the values that are not finite.
std::string FormatGeneral(float value);
