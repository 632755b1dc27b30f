#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>

std::string FormatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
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
