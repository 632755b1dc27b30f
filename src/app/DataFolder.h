#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Preferences.h"

namespace app {

/// The user's data folder for the game, as SDL_GetPrefPath names it: $XDG_DATA_HOME/Corvane/Stackfall/ or
/// ~/.local/share/Corvane/Stackfall/. An empty XDG_DATA_HOME counts as unset. Empty when neither is known.
std::string DefaultDataFolder();

/// The player's store read ahead of OpenPlayerStore, on a thread of the caller's choosing while the opening
/// thread does other work (engine::PreferenceFileReading says which files it takes). Dropped without being
/// handed to OpenPlayerStore, it leaves the folder's files as it found them.
class PlayerStoreReading {
 public:
  virtual ~PlayerStoreReading() = default;
  /// Reads the store; once, on any thread, and throws nothing.
  virtual void Read() = 0;
};

/// A reading of the store in `dataFolder`, not begun; none where the store is not a file of its own (web).
std::unique_ptr<PlayerStoreReading> PlayerStoreReadingOf(const std::string& dataFolder);

/// The player's preference store kept in `dataFolder`: the SQLite file there, taken over from `readAhead`
/// (from PlayerStoreReadingOf for the same folder, its Read ended) when that read it. The web build links its
/// own definition, which keeps the store in the browser.
std::unique_ptr<engine::Preferences> OpenPlayerStore(const std::string& dataFolder,
                                                     PlayerStoreReading* readAhead = nullptr);

/// Why `folder` cannot hold the game's files (it cannot be made, or this process may not write in it), or
/// nullopt when it can. Makes the folder when it is missing.
std::optional<std::string> DataFolderProblem(const std::string& folder);

}  // namespace app
