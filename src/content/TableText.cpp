#include "content/TableText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

namespace {

// An open descriptor, closed on every way out.
struct OpenFile {
  int descriptor;
  ~OpenFile() { ::close(descriptor); }
};

// Start-up reads every level file, so this takes one open, one fstat and the reads a file needs: no
// separate existence or size look-ups by name.
std::optional<std::string> ReadWhole(const std::string& path, bool mustExist) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      if (!mustExist) return std::nullopt;
      throw LevelFileError(path + ": no such file");
    }
    throw LevelFileError(path + ": cannot be opened");
  }
  const OpenFile file{descriptor};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    throw LevelFileError(path + ": no such file");
  const auto bytes = static_cast<std::uintmax_t>(status.st_size);
  if (bytes > kMaxLevelFileBytes) {
    throw LevelFileError(path + ": " + std::to_string(bytes) + " bytes, more than the " +
                         std::to_string(kMaxLevelFileBytes) + " a level file may have");
  }
  // One byte more than the size, so a file read whole ends in a read that returns nothing.
  std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw LevelFileError(path + ": cannot be read");
    }
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

}  // namespace

std::string ReadTextFile(const std::string& path) {
  return *ReadWhole(path, true);
}

std::optional<std::string> ReadTextFileIfPresent(const std::string& path) {
  return ReadWhole(path, false);
}

}  // namespace content
