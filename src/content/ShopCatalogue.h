#pragma once

#include <string>

class TowerShopData;

namespace content {

/// The authored shop: the catalogue in `content/settings/TowerShop.json` and the studio page's address.
/// The file's path relative to the content folder.
inline constexpr const char* kShopSettingsFile = "settings/TowerShop.json";

/// The shop catalogue shared by the whole run, read from the settings file on first use. A file that is
/// missing or not a catalogue gives one error line naming it and a catalogue of the floor skins (the first
/// owned, no prices), so the shop still works; skins the floors do not know are dropped with a line each.
TowerShopData& ShopCatalogue();
/// The studio page's address from the settings file; empty when it has none.
const std::string& StudioPageUrl();
/// Reads the settings again on the next use; for tests and tools that start over within one process.
void ResetShopCatalogue();

}  // namespace content
