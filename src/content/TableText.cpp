/*
 * Trims and splits text without copying, and reads files through ReadFileAt; the returned views
 * stay valid only as long as the caller's text.
 */
#include "content/TableText.h"

#include <fcntl.h>

#include "content/TextFolder.h"

namespace content {

std::string_view TrimBlank(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlank);
  // Without this exit, blank text would pass npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one past the end to emit the last part: "a,,b" gives "a", "" and "b", and empty
  // text gives one empty part.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string ReadTextFile(const std::string& path) {
  // With true, ReadFileAt throws for a missing file, so the optional always holds a value here.
  return *ReadFileAt(AT_FDCWD, path.c_str(), path, true);
}

std::optional<std::string> ReadTextFileIfPresent(const std::string& path) {
  return ReadFileAt(AT_FDCWD, path.c_str(), path, false);
}

}  // namespace content
