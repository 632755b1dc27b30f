#include "engine/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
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
[[gnu::always_inline]] inline char* WriteDigitsBackwards(char* end, Unsigned n) {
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

/// Writes `digits` with the point `decimals` digits from the right, so that the text ends just before `end`;
/// returns where it begins. For digits past 32 bits.
[[gnu::noinline]] char* WriteScaledBackwards(char* end, std::uint64_t digits, int decimals) {
  char* next = end;
  for (int i = 0; i < decimals; ++i) {
    *--next = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (decimals > 0) *--next = '.';
  return WriteDigitsBackwards(next, digits);
}

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

/// How many decimal digits `n` has (1 for 0).
[[gnu::always_inline]] inline int DigitCount(std::uint32_t n) {
  // 1233 / 4096 is just above log10(2): the bit width gives the count or one more.
  const int guess = (std::bit_width(n | 1U) * 1233) >> 12;
  return guess + 1 - ((n | 1U) < kPowersOfTen[guess] ? 1 : 0);
}

/// Writes `digits` with the point `Decimals` digits from the right at `out`, front to back, and returns the
/// end of the text. The whole part and the decimals are split by a constant divisor, so no division
/// instruction runs, and each digit is written once where it belongs: nothing is composed elsewhere and
/// copied.
template <int Decimals>
char* WriteScaled(char* out, std::uint32_t digits) {
  constexpr std::uint32_t kUnit = kPowersOfTen[Decimals];
  const std::uint32_t whole = digits / kUnit;
  char* const point = out + DigitCount(whole);
  WriteDigitsBackwards(point, whole);
  if constexpr (Decimals == 0) {
    return point;
  } else {
    *point = '.';
    std::uint32_t fraction = digits - whole * kUnit;
    char* next = point + 1 + Decimals;
    for (int i = 0; i + 1 < Decimals; i += 2) {
      next -= 2;
      std::memcpy(next, &kDigitPairs[static_cast<std::size_t>(2 * (fraction % 100))], 2);
      fraction /= 100;
    }
    if constexpr (Decimals % 2 == 1) *--next = static_cast<char>('0' + fraction);
    return point + 1 + Decimals;
  }
}

// Infinities, NaN and numbers past 2^53, out of the way of the usual path's registers and stack.
[[gnu::cold, gnu::noinline]] char* WriteThroughFmt(char* out, float value, int decimals) {
  return fmt::format_to(out, "{:.{}f}", value, decimals);
}

}  // namespace

char* WriteFixed(char* out, float value, int decimals) {
  static constexpr double kScale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  decimals = std::clamp(decimals, 0, 6);
  // A float carries 24 significant bits and 10^6 = 2^6 * 15625 only 14 more, so the product is exact in a
  // double: rounding it to a whole number is rounding the float's exact value.
  const double scaled = std::fabs(static_cast<double>(value)) * kScale[decimals];
  if (!(scaled < 0x1p53)) return WriteThroughFmt(out, value, decimals);
  auto digits = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  const double rest = scaled - static_cast<double>(digits);
  if (rest > 0.5 || (rest == 0.5 && (digits & 1U) != 0)) ++digits;
  if (std::signbit(value)) *out++ = '-';

  if (digits <= UINT32_MAX) {
    const auto small = static_cast<std::uint32_t>(digits);
    switch (decimals) {
      case 0:
        return WriteScaled<0>(out, small);
      case 1:
        return WriteScaled<1>(out, small);
      case 2:
        return WriteScaled<2>(out, small);
      case 3:
        return WriteScaled<3>(out, small);
      case 4:
        return WriteScaled<4>(out, small);
      case 5:
        return WriteScaled<5>(out, small);
      default:
        return WriteScaled<6>(out, small);
    }
  }
  // Composed backwards in a scratch buffer whose text ends at its middle (at most 17 characters: 16 digits
  // and the point), then copied as one fixed block of 24, which `out`'s room holds.
  constexpr std::size_t kBlock = 24;
  char scratch[2 * kBlock]{};
  char* const end = scratch + kBlock;
  const char* const begin = WriteScaledBackwards(end, digits, decimals);
  std::memcpy(out, begin, kBlock);
  return out + (end - begin);
}

std::string& AppendFixed(std::string& out, float value, int decimals) {
  char text[kFixedTextMax];
  return out.append(text, WriteFixed(text, value, decimals));
}

}  // namespace engine
