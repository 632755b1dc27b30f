#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// JSON values keep their members in insertion order, so records serialise in field order.
using Json = nlohmann::ordered_json;

/// The text of `value`: compact with no whitespace, or pretty-printed with 4-space indentation. Invalid UTF-8
/// in strings becomes U+FFFD instead of throwing.
std::string ToJson(const Json& value, bool prettyPrint = false);

/// Parses one complete JSON value; nullopt when `text` is not one.
std::optional<Json> ParseJson(std::string_view text);

/// A float as the JSON number it reads as: 0.1f is written 0.1, not 0.10000000149011612.
double JsonFloat(float value);

}  // namespace engine
