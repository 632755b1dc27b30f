/*
 * Looks up the currency panel, the helper panel and the tower shop in the running world and turns
 * each into one JSON member. DumpMeta does the lookups and passes each panel it finds to its
 * builder by reference, so the builders only have to cope with unset references inside a panel.
 * Everything is read from live fields at the time of the call.
 */
#include "app/headless/MetaStateDump.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyPanel.h"
#include "ui/HelperPanel.h"
#include "ui/TowerShopItem.h"
#include "ui/TowerShopPanel.h"

namespace app::headless {
namespace state_dump {

namespace {

using engine::Json;

// Counts the parents too: an object that is itself active under an inactive parent is not shown.
// An unset reference reads as not shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

Json Coins(const GG_UI_CurrencyPanel& currency) {
  const GG_UI_CoinPanel* coins = currency.coinPanel.Get();
  if (coins == nullptr) return nullptr;
  return Json{{"shown", Shown(coins->coinPanel)}, {"text", coins->coinText ? coins->coinText->text : ""}};
}

Json Reward(const GG_UI_CurrencyPanel& currency) {
  // The zone is worked out from the exact angle, while "angle" is rounded to two decimals (12.3456
  // becomes 1235 / 100 = 12.35), so close to a zone's edge the two can seem to disagree.
  const int zone = GG_UI_CurrencyPanel::ZoneMultiplier(currency.rotZ);
  return Json{{"offered", Shown(currency.multiRevenuePanel)},
              {"baseReward", currency.winCalculateCoin},
              {"angle", std::round(currency.rotZ * 100.0f) / 100.0},
              {"zone", zone},
              {"swinging", currency.loop},
              {"claimText", currency.claimText ? currency.claimText->text : ""},
              {"regularClaim", Shown(currency.regularClaimButton)},
              {"paid", currency.Paid()}};
}

// A tile's badges as the open shop shows them (the tiles sit in the shop area, hidden while it is closed).
Json Badges(const TowerShopItem& tile) {
  // Uses the badge's own flag, not Shown: inside a closed shop Shown would be false for each badge
  // and the list would be empty.
  const auto on = [](const engine::Ref<engine::GameObject>& badge) { return badge && badge->activeSelf(); };
  Json badges = Json::array();
  if (on(tile.locked)) badges.push_back("locked");
  if (on(tile.free)) badges.push_back("free");
  if (on(tile.warning)) badges.push_back("affordable");
  if (on(tile.bought)) badges.push_back("in use");
  if (on(tile.selected)) badges.push_back("highlighted");
  return badges;
}

Json Shop(TowerShopPanel& shop) {
  Json items = Json::array();
  if (shop.towerShopData != nullptr) {
    for (const TowerShopData::ItemData& item : shop.towerShopData->itemDatas) {
      // A tile that cannot be found gives null badges, which differs from the empty list of a tile
      // with no badge on.
      const TowerShopItem* tile = shop.GetTowerShopItem(item.towerName);
      items.push_back({{"towerName", item.towerName},
                       {"purchased", item.purchased},
                       {"price", item.price},
                       {"badges", tile != nullptr ? Badges(*tile) : Json(nullptr)}});
    }
  }
  // "selected" comes from the shop's data and "preview" from the item the panel currently holds;
  // they can differ, and each is null on its own when its source is unset.
  return Json{
      {"shown", Shown(shop.panel)},
      {"open", shop.IsOpen()},
      {"selected", shop.towerShopData != nullptr ? Json(shop.towerShopData->currentSelectTowerName) : Json()},
      {"preview", shop.currentSelectData != nullptr ? Json(shop.currentSelectData->towerName) : Json()},
      {"mainWarning", Shown(shop.mainWarning)},
      {"items", std::move(items)}};
}

}  // namespace

Json DumpMeta() {
  Json meta = Json::object();
  const GG_UI_CurrencyPanel* currency = engine::World::FindObjectOfType<GG_UI_CurrencyPanel>();
  meta["coins"] = currency != nullptr ? Coins(*currency) : Json(nullptr);
  meta["reward"] = currency != nullptr ? Reward(*currency) : Json(nullptr);
  const HelperPanel* helper = engine::World::FindObjectOfType<HelperPanel>();
  meta["helper"] = helper != nullptr ? Json{{"open", Shown(helper->panel)}} : Json(nullptr);
  TowerShopPanel* shop = engine::World::FindObjectOfType<TowerShopPanel>(true);
  meta["shop"] = shop != nullptr ? Shop(*shop) : Json(nullptr);
  return meta;
}

}  // namespace state_dump
}  // namespace app::headless
