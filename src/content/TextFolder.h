#pragma once

#include <optional>
#include <string>

namespace content {

/// A folder whose files are read by name, opened once so that reading a hundred files in it walks its path
/// once rather than per file. Messages name each file by its whole path, as ReadTextFile does.
class TextFolder {
 public:
  /// `path` names the folder and ends in '/'. A folder that cannot be opened is not an error here: each read
  /// then goes by the whole path and fails, or succeeds, as ReadTextFile would.
  explicit TextFolder(std::string path);
  ~TextFolder();
  TextFolder(const TextFolder&) = delete;
  TextFolder& operator=(const TextFolder&) = delete;

  /// The folder's path, ending in '/'.
  const std::string& path() const { return path_; }

  /// The whole file at `path`, as ReadTextFile reads it; a file directly in the folder is opened by its name.
  std::string Read(const std::string& path) const;
  /// The same, or nothing when no file of that name exists, as ReadTextFileIfPresent.
  std::optional<std::string> ReadIfPresent(const std::string& path) const;

 private:
  std::optional<std::string> ReadWhole(const std::string& path, bool mustExist) const;

  std::string path_;
  int descriptor_;
};

/// The whole file opened at `name` relative to the folder `folder` (AT_FDCWD: the working folder) and quoted
/// as `path` in messages; nothing when it does not exist and `mustExist` is false.
std::optional<std::string> ReadFileAt(int folder, const char* name, const std::string& path, bool mustExist);

}  // namespace content
