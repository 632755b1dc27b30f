#pragma once

#include <filesystem>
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
/// or cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);
/// The same, or nothing when no file of that name exists (a file that exists and cannot be read throws).
std::optional<std::string> ReadTextFileIfPresent(const std::filesystem::path& path);

}  // namespace content
