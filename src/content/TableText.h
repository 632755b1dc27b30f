#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// `text` without blanks (space, tab, CR, LF, VT, FF) at either end.
std::string_view TrimBlank(std::string_view text);

/// `text` cut at every `separator`: n separators give n + 1 parts, empty ones included.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

/// The whole file at `path`, byte for byte. Throws LevelFileError naming the path when it is no regular file
/// or cannot be read. The path is taken as the text it is (a `std::filesystem::path` converts), so reading
/// many files splits no path into components.
std::string ReadTextFile(const std::string& path);
/// The same, or nothing when no file of that name exists (a file that exists and cannot be read throws).
std::optional<std::string> ReadTextFileIfPresent(const std::string& path);

}  // namespace content
