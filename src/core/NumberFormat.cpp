#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>

std::string FormatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Whole values below 10^7 are written with all their digits and no point or exponent: the integer's own
  // digits, without the general conversion (a health or coin text is written many times a second).
  if (value == std::trunc(value) && std::fabs(value) < 1e7f && !(value == 0.0f && std::signbit(value)))
    return std::to_string(static_cast<long>(value));
  // to_chars with a precision behaves like printf's %.7g in the C locale: the separator is always '.',
  // whatever locale the process runs in, and trailing zeros are dropped.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}
