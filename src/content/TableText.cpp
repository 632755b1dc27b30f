#include "content/TableText.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "content/LevelFile.h"
#include "content/LevelFileReader.h"

namespace content {

std::string_view TrimBlank(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string ReadTextFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw LevelFileError(path.string() + ": no such file");
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (!error && bytes > kMaxLevelFileBytes) {
    throw LevelFileError(path.string() + ": " + std::to_string(bytes) + " bytes, more than the " +
                         std::to_string(kMaxLevelFileBytes) + " a level file may have");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path.string() + ": cannot be opened");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw LevelFileError(path.string() + ": cannot be read");
  return text;
}

}  // namespace content
