/*
 * Works out where the player's files live, checks that a folder can hold them, and opens the
 * preference store there. A caller may have the store read early and pass that reading to the
 * opening; the base class hides its concrete type, which the opening casts back to.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace app {

namespace {
// Folder names: never change them, or players lose their saves.
constexpr std::string_view kOrganisation = "Corvane";
constexpr std::string_view kApplication = "Stackfall";
}  // namespace

std::string DefaultDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  // base is not empty here, so back() is valid; /data and /data/ both become /data/ before the two
  // names are added.
  if (base.back() != '/') base += '/';
  return base + std::string(kOrganisation) + "/" + std::string(kApplication) + "/";
}

namespace {

class StoreFileReading final : public PlayerStoreReading {
 public:
  explicit StoreFileReading(const std::string& dataFolder) : file(dataFolder) {}
  void Read() override { file.Read(); }

  engine::PreferenceFileReading file;
};

}  // namespace

std::unique_ptr<PlayerStoreReading> PlayerStoreReadingOf(const std::string& dataFolder) {
  return std::make_unique<StoreFileReading>(dataFolder);
}

std::unique_ptr<engine::Preferences> OpenPlayerStore(const std::string& dataFolder,
                                                     PlayerStoreReading* readAhead) {
  if (readAhead == nullptr) return std::make_unique<engine::Preferences>(dataFolder);
  // Every reading of this build is a StoreFileReading: PlayerStoreReadingOf makes no other.
  return std::make_unique<engine::Preferences>(dataFolder, static_cast<StoreFileReading*>(readAhead)->file);
}

std::optional<std::string> DataFolderProblem(const std::string& folder) {
  std::error_code error;
  // A folder that already exists is no error here, so the check can be repeated.
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  // Making a file in a folder takes both write and search permission, so a folder with only one of
  // them is refused.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace app
