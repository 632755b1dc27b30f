#include "engine/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// "00" to "99": two digits per division by 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

/// Writes the decimal digits of `n` so that they end just before `end`; returns where they begin.
template <class Unsigned>
char* WriteDigitsBackwards(char* end, Unsigned n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(2 * (n % 100))], 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(2 * n)], 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

}  // namespace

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

  // Composed backwards in a scratch buffer whose text ends at its middle (at most 18 characters: a sign, 16
  // digits, the point), then copied as one fixed block of 24, which `out`'s room holds: no length counted
  // first, no copy of a variable size.
  constexpr std::size_t kBlock = 24;
  char scratch[2 * kBlock]{};
  char* const end = scratch + kBlock;
  char* next = end;
  for (int i = 0; i < decimals; ++i) {
    *--next = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (decimals > 0) *--next = '.';
  next = digits <= UINT32_MAX ? WriteDigitsBackwards(next, static_cast<std::uint32_t>(digits))
                              : WriteDigitsBackwards(next, digits);
  if (std::signbit(value)) *--next = '-';
  std::memcpy(out, next, kBlock);
  return out + (end - next);
}

std::string& AppendFixed(std::string& out, float value, int decimals) {
  char text[kFixedTextMax];
  return out.append(text, WriteFixed(text, value, decimals));
}

}  // namespace engine
