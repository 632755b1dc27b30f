#include "engine/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

char* WriteFixed(char* out, float value, int decimals) {
  static constexpr double kScale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  decimals = std::clamp(decimals, 0, 6);
  // A float carries 24 significant bits and 10^6 = 2^6 * 15625 only 14 more, so the product is exact in a
  // double: rounding it to a whole number is rounding the float's exact value.
  const double scaled = std::fabs(static_cast<double>(value)) * kScale[decimals];
  if (!(scaled < 0x1p53)) {  // infinities, NaN and numbers past 2^53 take fmt's own path
    return fmt::format_to(out, "{:.{}f}", value, decimals);
  }
  auto digits = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  const double rest = scaled - static_cast<double>(digits);
  if (rest > 0.5 || (rest == 0.5 && (digits & 1U) != 0)) ++digits;

  // Written backwards from the end, whose place the number of digits gives.
  int length = 1;
  for (std::uint64_t limit = 10; length < 16 && digits >= limit; limit *= 10) ++length;
  length = std::max(length, decimals + 1);
  char* const end = out + (std::signbit(value) ? 1 : 0) + length + (decimals > 0 ? 1 : 0);
  char* next = end;
  for (int i = 0; i < decimals; ++i) {
    *--next = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (decimals > 0) *--next = '.';
  do {
    *--next = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  if (next != out) *--next = '-';
  return end;
}

std::string& AppendFixed(std::string& out, float value, int decimals) {
  char text[kFixedTextMax];
  return out.append(text, WriteFixed(text, value, decimals));
}

}  // namespace engine
