#include "content/TextFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "content/LevelFile.h"
#include "content/LevelFileReader.h"

namespace content {

namespace {

// An open descriptor, closed on every way out.
struct OpenFile {
  int descriptor;
  ~OpenFile() { ::close(descriptor); }
};

}  // namespace

// Start-up reads every level file, and a system call costs about a microsecond here: this takes one open,
// one fstat and, for a file read whole, one read.
std::optional<std::string> ReadFileAt(int folder, const char* name, const std::string& path, bool mustExist) {
  const int descriptor = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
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
  // One byte more than the size: a regular file's read returns less than it was asked for only at the end
  // of the file, so a file that is as long as it said is read whole by the first read. One that grew since is
  // read on to its end.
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
    const bool shortRead = static_cast<std::size_t>(got) < text.size() - filled;
    filled += static_cast<std::size_t>(got);
    if (shortRead) break;
  }
  text.resize(filled);
  return text;
}

TextFolder::TextFolder(std::string path)
    : path_(std::move(path)), descriptor_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

TextFolder::~TextFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::string> TextFolder::ReadWhole(const std::string& path, bool mustExist) const {
  const bool inside = descriptor_ >= 0 && path.size() > path_.size() && path.starts_with(path_) &&
                      path.find('/', path_.size()) == std::string::npos;
  if (!inside) return ReadFileAt(AT_FDCWD, path.c_str(), path, mustExist);
  return ReadFileAt(descriptor_, path.c_str() + path_.size(), path, mustExist);
}

std::string TextFolder::Read(const std::string& path) const {
  return *ReadWhole(path, true);
}

std::optional<std::string> TextFolder::ReadIfPresent(const std::string& path) const {
  return ReadWhole(path, false);
}

}  // namespace content
