/*
 * Reads the shop's items and studio page address from a settings file and keeps the result for
 * later calls. The first accessor to run triggers the read, and both accessors hand out references
 * into the same stored object. A plain catalogue of floor skins is prepared before the file is
 * touched, so a failure at any stage still leaves something to return.
 */
#include "content/ShopCatalogue.h"

#include <fmt/format.h>

#include <optional>

#include "content/FloorCatalogue.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "ui/TowerShopData.h"

namespace content {

namespace {

struct Shop {
  TowerShopData data;
  std::string url;
};

// An empty optional means "not read yet". Resetting it destroys the stored shop, so references
// obtained earlier from the accessors must not be used afterwards.
std::optional<Shop>& Loaded() {
  static std::optional<Shop> shop;
  return shop;
}

bool IsFloorSkin(const std::string& name) {
  for (const TowerSkin& skin : TowerSkins())
    if (skin.towerName == name) return true;
  return false;
}

// The floors' skins in their order, the first owned and selected: the shop when its file cannot be read.
TowerShopData FloorSkinsCatalogue() {
  TowerShopData data;
  for (const TowerSkin& skin : TowerSkins()) data.itemDatas.push_back({skin.towerName, false, 0});
  data.ResetGameData();
  return data;
}

void Broken(const std::string& why) {
  engine::Debug::LogError(fmt::format("{}: {}; the shop offers the floor skins.",
                                      engine::Resources::ContentPath(kShopSettingsFile).string(), why));
}

// The catalogue of the settings `json`, or `fallback` when it names no floor skin; throws on a member of
// the wrong kind.
Shop FromSettings(const engine::Json& json, Shop fallback) {
  TowerShopData authored;
  authored.name = json.value("dataName", authored.name);
  for (const engine::Json& item : json.at("itemDatas")) {
    const std::string name = item.value("towerName", "");
    if (!IsFloorSkin(name)) {
      engine::Debug::LogError(fmt::format("{}: the floors have no skin \"{}\"; it is left out of the shop.",
                                          kShopSettingsFile, name));
      continue;
    }
    // A missing `purchased` counts as false and a missing `price` as 0.
    authored.itemDatas.push_back({name, item.value("purchased", false), item.value("price", 0)});
  }
  authored.currentSelectTowerName = json.value("currentSelectTowerName", "");
  // The fallback is taken whole, so the file's name and page address are dropped along with its
  // items.
  if (authored.itemDatas.empty()) return fallback;
  // The selection may be absent or name a skin skipped above; the check therefore has to follow
  // the loop.
  if (authored.Find(authored.currentSelectTowerName) == nullptr) authored.ResetGameData();
  return Shop{std::move(authored), json.value("studioPageUrl", "")};
}

Shop Read() {
  Shop shop{FloorSkinsCatalogue(), ""};
  const std::optional<std::string> text = engine::Resources::LoadText(kShopSettingsFile);
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->is_object() || !json->contains("itemDatas") || !(*json)["itemDatas"].is_array()) {
    Broken("missing or not a shop catalogue");
    return shop;
  }
  try {
    // `shop` is passed by copy and assigned only on success, so an exception leaves the fallback
    // intact.
    shop = FromSettings(*json, shop);
  } catch (const engine::Json::exception& error) {
    Broken(error.what());
  }
  return shop;
}

Shop& Current() {
  if (!Loaded()) Loaded() = Read();
  return *Loaded();
}

}  // namespace

TowerShopData& ShopCatalogue() {
  return Current().data;
}

const std::string& StudioPageUrl() {
  return Current().url;
}

void ResetShopCatalogue() {
  Loaded().reset();
}

}  // namespace content
