#include "engine/Json.h"

#include <charconv>

namespace engine {

std::string ToJson(const Json& value, bool prettyPrint) {
  return value.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text) {
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

double JsonFloat(float value) {
  // The shortest text that reads back as this float, read as a double, prints as that same short text.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double widened = value;
  std::from_chars(text, end, widened);
  return widened;
}

}  // namespace engine
