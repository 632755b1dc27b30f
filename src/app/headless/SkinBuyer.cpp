/*
 * Steers the tower shop toward one wanted skin without a step counter: each call reads what the
 * shop shows now and picks the next press from that. Step makes the choice, PressIn finds and
 * presses the button, and Finish stores the report and closes an open shop. Between calls only the
 * report, the done flag and the id of the shop given up on carry over.
 */
#include "app/headless/SkinBuyer.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "ui/TowerShopItem.h"
#include "ui/TowerShopPanel.h"

namespace app::headless {

namespace {

// Presses the visible button bound to `method` inside `root`; false when there is none or it refuses.
bool PressIn(const engine::GameObject* root, const char* method) {
  if (root == nullptr) return false;
  for (engine::Button* button : engine::UI::VisibleButtons()) {
    if (button->onClickName != method) continue;
    // The climb starts at the button's own object, so `root` may itself carry the button, and a
    // button of the same name elsewhere is passed over.
    for (const engine::Transform* t = button->transform(); t != nullptr; t = t->parent())
      if (t->gameObject() == root) return button->Press();
  }
  return false;
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

bool SkinBuyer::Step() {
  if (towerName_.empty() || done_) return false;
  TowerShopPanel* shop = engine::World::FindObjectOfType<TowerShopPanel>();
  if (shop == nullptr || !Shown(shop->panel) || shop->towerShopData == nullptr) return false;
  // A shop still open gets past this check, so a close press that did not take is tried again
  // through Finish.
  if (gaveUpAt_ == shop->GetInstanceID() && !shop->IsOpen()) return false;
  TowerShopItem* tile = shop->GetTowerShopItem(towerName_);
  if (tile == nullptr) return Finish(*shop, fmt::format("skin {} not in the shop", towerName_), true);
  if (!shop->IsOpen()) return PressIn(shop->panel.Get(), "OPENSHOPAREA");
  // The buttons below act on the shop's current selection, so the wanted tile has to be selected
  // first.
  if (shop->currentSelectData == nullptr || shop->currentSelectData->towerName != towerName_)
    return PressIn(tile->gameObject(), "SELECT");
  if (Shown(shop->selectedButton)) return Finish(*shop, fmt::format("skin {} worn", towerName_), true);
  if (Shown(shop->selectButton)) return PressIn(shop->shopArea.Get(), "SELECTBUTTON");
  if (Shown(shop->tiktokButton)) return PressIn(shop->shopArea.Get(), "TIKTOKBUTTON");
  // The disabled button decides, not a comparison of coins and price; the coin count is read for
  // the report only.
  if (shop->buyButton && !shop->buyButton->interactable) {
    const int coins = shop->gameData != nullptr ? shop->gameData->coin : 0;
    gaveUpAt_ = shop->GetInstanceID();
    return Finish(*shop,
                  fmt::format("skin {} not bought yet: {} coins, price {}", towerName_, coins,
                              shop->currentSelectData->price),
                  false);
  }
  return PressIn(shop->shopArea.Get(), "BUYBUTTON");
}

bool SkinBuyer::Finish(TowerShopPanel& shop, std::string report, bool done) {
  report_ = std::move(report);
  done_ = done;
  if (shop.IsOpen()) return PressIn(shop.shopArea.Get(), "CLOSESHOPAREA");
  return false;
}

}  // namespace app::headless
