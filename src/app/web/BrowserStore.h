#pragma once

#include <memory>
#include <string>

#include "engine/Preferences.h"

namespace app::web {

/// The player's preference store in the browser: every key of the store, with its kind, in one
/// localStorage item named `name` (one item, so that a save is written whole or not at all), read back
/// when the page loads again. An item that is not a store's JSON is copied aside under a new name
/// ("<name>.corrupt-<UTC time>[-n]"), one error line names both, and the store starts empty; without
/// localStorage (storage blocked by the browser) the store keeps values in memory only, with one line.
std::unique_ptr<engine::Preferences> OpenBrowserStore(const std::string& name);

}  // namespace app::web
