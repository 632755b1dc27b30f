#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace content {

/// Characters of outside input a message shows before it cuts the rest off with "…".
inline constexpr std::size_t kQuotedInputLength = 40;

/// Outside input (a table cell, a script value, an argument) made safe to show in a one-line message, in
/// double quotes: control bytes and bytes that are not UTF-8 are written as escapes (\n, \t, \r, \xNN), a
/// double quote and a backslash are escaped, and text longer than `maxCharacters` characters is cut with
/// "…".
std::string QuoteInput(std::string_view text, std::size_t maxCharacters = kQuotedInputLength);

/// `line` with control bytes and bytes that are not UTF-8 written as escapes and cut with "…" after
/// `maxCharacters` characters; for a message built by a library from outside input.
std::string ShowableLine(std::string_view line, std::size_t maxCharacters);

}  // namespace content
