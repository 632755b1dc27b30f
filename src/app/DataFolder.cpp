#include "app/DataFolder.h"

#include <cstdlib>
#include <string_view>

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
  if (base.back() != '/') base += '/';
  return base + std::string(kOrganisation) + "/" + std::string(kApplication) + "/";
}

std::unique_ptr<engine::Preferences> OpenPlayerStore(const std::string& dataFolder) {
  return std::make_unique<engine::Preferences>(dataFolder);
}

}  // namespace app
