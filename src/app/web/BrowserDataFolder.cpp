#include "app/DataFolder.h"
#include "app/web/BrowserStore.h"

// The browser build's data folder: a folder of the page's in-memory file system for the services' records,
// and, under the same name, the localStorage item that holds the player's store.
namespace app::web {
namespace {
// Never change it, or players lose their saves.
constexpr const char* kDataFolder = "/Corvane/Stackfall/";
}  // namespace
}  // namespace app::web

std::string app::DefaultDataFolder() {
  return web::kDataFolder;
}

std::unique_ptr<engine::Preferences> app::OpenPlayerStore(const std::string& dataFolder) {
  return web::OpenBrowserStore(dataFolder + "preferences");
}
