#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Preferences.h"

namespace app {

/// The user's data folder for the game, as SDL_GetPrefPath names it: $XDG_DATA_HOME/Corvane/Stackfall/ or
/// ~/.local/share/Corvane/Stackfall/. An empty XDG_DATA_HOME counts as unset. Empty when neither is known.
std::string DefaultDataFolder();

/// The player's preference store kept in `dataFolder`: the SQLite file there. The web build links its own
/// definition, which keeps the store in the browser.
std::unique_ptr<engine::Preferences> OpenPlayerStore(const std::string& dataFolder);

/// Why `folder` cannot hold the game's files (it cannot be made, or this process may not write in it), or
/// nullopt when it can. Makes the folder when it is missing.
std::optional<std::string> DataFolderProblem(const std::string& folder);

}  // namespace app
