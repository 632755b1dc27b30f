#pragma once

#include <string>

namespace app {

/// The user's data folder for the game, as SDL_GetPrefPath names it: $XDG_DATA_HOME/Corvane/Stackfall/ or
/// ~/.local/share/Corvane/Stackfall/. An empty XDG_DATA_HOME counts as unset. Empty when neither is known.
std::string DefaultDataFolder();

}  // namespace app
