#include "content/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace content {

std::optional<double> ParseDecimal(std::string_view text) {
  // Nearly every number of a level table is a few plain digits, which are their value exactly (below 10^15 a
  // whole number is exact in a double): they skip the general conversion.
  constexpr std::size_t kExactDigits = 15;
  if (!text.empty() && text.size() <= kExactDigits &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int64_t whole = 0;
    for (const char c : text) whole = whole * 10 + (c - '0');
    return static_cast<double>(whole);
  }
  double value = 0;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace content
