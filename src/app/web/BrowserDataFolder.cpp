#include "app/DataFolder.h"
#include "app/web/BrowserStore.h"

#include <filesystem>
#include <system_error>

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

std::unique_ptr<app::PlayerStoreReading> app::PlayerStoreReadingOf(const std::string&) {
  return nullptr;  // the browser's store is read whole when it is opened
}

std::unique_ptr<engine::Preferences> app::OpenPlayerStore(const std::string& dataFolder,
                                                          PlayerStoreReading*) {
  return web::OpenBrowserStore(dataFolder + "preferences");
}

std::optional<std::string> app::DataFolderProblem(const std::string& folder) {
  // The page's file system lives in memory: a folder that can be made can be written.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  return std::nullopt;
}
