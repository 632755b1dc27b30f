#include "content/NumberText.h"

#include <charconv>
#include <cmath>

namespace content {

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace content
