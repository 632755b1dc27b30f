/*
 * Maps resource names to files below one content folder and reads them whole. LoadText asks
 * ContentPath, which refuses names that could leave the folder and joins the rest to ContentDir.
 * The folder is worked out anew at each call, so a new override applies from the next lookup.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path& ContentDirOverride() {
  static fs::path dir;
  return dir;
}

/// A relative path that stays inside the folder it is joined to.
bool StaysInside(const fs::path& relative) {
  // Joining an absolute path with `/` would replace the content folder instead of extending it.
  if (relative.empty() || relative.has_root_path()) return false;
  for (const fs::path& part : relative) {
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("Resources: cannot read " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

fs::path Resources::ContentDir() {
  if (!ContentDirOverride().empty()) return ContentDirOverride();
  const char* env = std::getenv("STACKFALL_CONTENT_DIR");
  if (env != nullptr && *env != '\0') return env;
  return STACKFALL_DEFAULT_CONTENT_DIR;
}

void Resources::SetContentDir(const fs::path& dir) {
  ContentDirOverride() = dir;
}

fs::path Resources::ContentPath(std::string_view relative) {
  if (!StaysInside(relative)) {
    Debug::LogError("Resources: refused \"" + std::string(relative) +
                    "\": not a path inside the content folder");
    return {};
  }
  return ContentDir() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const fs::path base = ContentPath(name);
  if (base.empty()) return std::nullopt;
  for (const char* extension : {"", ".txt", ".json"}) {
    // Appended, not replaced: "map.v2" is tried as "map.v2", "map.v2.txt", then "map.v2.json".
    const fs::path file = base.string() + extension;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return ReadFile(file);
  }
  return std::nullopt;
}

}  // namespace engine
