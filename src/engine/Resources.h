#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Text resources by name from the content folder. The folder is the one set with SetContentDir, else the
/// environment variable STACKFALL_CONTENT_DIR when it is not empty, else the build's content folder.
class Resources {
 public:
  /// The text of `<contentDir>/<name>`, `<name>.txt` or `<name>.json`, the first that is a file; nullopt when
  /// none is, or when `name` is empty, absolute or climbs out of the folder with "..".
  static std::optional<std::string> LoadText(std::string_view name);

  /// `<contentDir>/<relative>`; an empty path, with a log line, when `relative` would leave the folder.
  static std::filesystem::path ContentPath(std::string_view relative);

  static std::filesystem::path ContentDir();
  /// Overrides the content folder; an empty path goes back to the environment and the build's folder.
  static void SetContentDir(const std::filesystem::path& dir);
};

}  // namespace engine
