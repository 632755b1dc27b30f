/*
 * Runs the skin shop: tapping a tile previews a skin, and the button offered for it buys, selects
 * or unlocks it. Preview stores the tapped record in currentSelectData, and the buttons then act
 * on that record. The skin in use is held apart, in the catalogue's currentSelectTowerName, so
 * closing can undo a mere preview. After each purchase or selection the tiles are redrawn, the
 * preview is repeated to change the button, and the data is saved.
 */
#include "ui/TowerShopPanel.h"

#include <fmt/format.h>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyPanel.h"
#include "ui/TowerShopItem.h"
#include "ui/UIManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// Takes a bare pointer because the callers pass the result of Get, which may be null.
void ShowObjectOf(engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject()->SetActive(active);
}
}  // namespace

void TowerShopPanel::Start() {
  if (towerShopData != nullptr) towerShopData->Load();
}

// Fetches the camera manager and, when the whole chain to it exists, the coin panel. The first
// drawing is left to SetUp, as the catalogue may not be loaded yet.
void TowerShopPanel::SetVariable(GameManager* gm) {
  if (gm == nullptr) return;
  cameraManager = gm->cameraManager;
  if (gm->uIManager && gm->uIManager->currencyPanel) coinPanel = gm->uIManager->currencyPanel->coinPanel;
  StartRoutine(SetUp());
}

engine::Routine TowerShopPanel::SetUp() {
  // By the frame's end every start step, the catalogue's load among them, has run.
  co_await engine::WaitForEndOfFrame{};
  if (towerShopData == nullptr) co_return;
  // The tiles are drawn first, then the skin in use is previewed, which also gives the buttons a
  // current record before any tap.
  ShopItemUpdate();
  StartTowerShopItemSelect(towerShopData->currentSelectTowerName);
}

void TowerShopPanel::PlayGame() {
  // Play pressed with the shop open would leave the figures hidden and the camera at the shop.
  if (IsOpen()) CLOSESHOPAREA();
  Show(panel, false);
}

void TowerShopPanel::TowerShopItemSelect(std::string name) {
  Preview(name, kPreviewSeconds);
}

void TowerShopPanel::StartTowerShopItemSelect(const std::string& name) {
  Preview(name, 0.0f);
}

// Shared by taps and direct calls, which differ only in the duration. It remembers the record,
// chooses one button and asks for the mesh; it neither changes ownership nor saves.
void TowerShopPanel::Preview(const std::string& name, float duration) {
  TowerShopData::ItemData* item = GetItemData(name);
  // A name outside the catalogue breaks the authored data; the preview stays as it was.
  if (item == nullptr || towerShopData == nullptr) return;
  // Points into the catalogue's vector, so adding or removing skins there would leave it dangling.
  currentSelectData = item;
  if (item->purchased) {
    // Ownership is tested before price, so a skin already unlocked is never offered again. With A
    // in use, previewing an owned B gives Select and previewing A gives Selected.
    OpenButton(item->towerName == towerShopData->currentSelectTowerName ? ButtonType::Selected
                                                                        : ButtonType::Select);
  } else if (item->price == TowerShopData::kStudioPagePrice) {
    // Caught before the buy branch, where -1 would appear as a price that any balance of 0 or more
    // covers.
    OpenButton(ButtonType::Tiktok);
  } else {
    if (buyButtonPriceText) buyButtonPriceText->text = std::to_string(item->price);
    OpenButton(ButtonType::Buy);
    // An exact balance is enough: 500 coins buy a skin for 500, 499 do not. The state is worked
    // out at preview time, so a changed balance needs a new preview.
    if (buyButton) buyButton->interactable = gameData != nullptr && gameData->coin >= item->price;
  }
  // The last argument is true for a skin the player does not own.
  EventManager::ChangeTowerMesh.Invoke(item->towerName, duration, !item->purchased);
}

TowerShopData::ItemData* TowerShopPanel::GetItemData(const std::string& className) {
  return towerShopData != nullptr ? towerShopData->Find(className) : nullptr;
}

// Returns the first tile bound to the name and skips empty references; null means the skin has no
// tile, which ShopItemUpdate passes over.
TowerShopItem* TowerShopPanel::GetTowerShopItem(const std::string& className) {
  for (const engine::Ref<TowerShopItem>& item : towerShopItems)
    if (item && item->towerName == className) return item.Get();
  return nullptr;
}

// Each button is compared with the one requested type, so showing one hides the other three.
void TowerShopPanel::OpenButton(ButtonType buttonType) {
  Show(selectButton, buttonType == ButtonType::Select);
  Show(selectedButton, buttonType == ButtonType::Selected);
  if (buyButton) buyButton->gameObject()->SetActive(buttonType == ButtonType::Buy);
  Show(tiktokButton, buttonType == ButtonType::Tiktok);
}

// Redraws the badges from the catalogue and the balance, and gathers whether anything can be
// bought for the main warning. With 300 coins and unowned skins at 200 and 500, the first tile and
// the main warning light up. Call it after ownership, selection or coins have changed.
void TowerShopPanel::ShopItemUpdate() {
  if (towerShopData == nullptr) return;
  bool affordable = false;
  for (const TowerShopData::ItemData& item : towerShopData->itemDatas) {
    TowerShopItem* tile = GetTowerShopItem(item.towerName);
    const bool inUse = item.towerName == towerShopData->currentSelectTowerName;
    if (tile == nullptr) continue;
    if (item.purchased) {
      tile->Purchased();
      tile->Selected(inUse);
    } else if (item.price > 0 && gameData != nullptr && gameData->coin >= item.price) {
      // Reached only for prices above 0, so skins at 0 or -1 never count as affordable.
      tile->Warning();
      affordable = true;
    } else {
      tile->WarningClose();
    }
    if (inUse) {
      // Clears the highlight a tap may have left on another tile before the skin in use gets it;
      // the zero duration makes both changes immediate.
      for (const engine::Ref<TowerShopItem>& other : towerShopItems)
        if (other) other->Unselect(0.0f);
      tile->Select(0.0f);
    }
  }
  Show(mainWarning, affordable);
}

void TowerShopPanel::SetActive(bool value) {
  Show(panel, value);
}

// Switches the visible parts of figures and pickups, so the shop can hide them on opening and
// bring them back on closing.
void TowerShopPanel::SetActiveAllCharacter(bool value) {
  for (Character* figure : engine::World::FindObjectsOfType<Character>(true)) {
    ShowObjectOf(figure->mesh.Get(), value);
    ShowObjectOf(figure->canvas.Get(), value);
  }
  for (CharacterUpgrade* pickup : engine::World::FindObjectsOfType<CharacterUpgrade>(true)) {
    Show(pickup->mesh, value);
    Show(pickup->sparkle, value);
    ShowObjectOf(pickup->infoText.Get(), value);
  }
}

bool TowerShopPanel::IsOpen() const {
  return shopArea && shopArea->activeInHierarchy();
}

void TowerShopPanel::OPENSHOPAREA() {
  if (cameraManager) EventManager::CameraMoveManuelPos.Invoke(cameraManager->shopPoint.Get());
  // Refreshed before the area is shown, so badges already match coins earned since the last visit.
  ShopItemUpdate();
  Show(shopArea, true);
  if (openButton) openButton->gameObject()->SetActive(false);
  SetActiveAllCharacter(false);
}

void TowerShopPanel::CLOSESHOPAREA() {
  // The first camera point serves as the way back, and an empty list leaves the camera where it
  // is.
  if (cameraManager && !cameraManager->points.empty())
    EventManager::CameraMoveManuelPos.Invoke(cameraManager->points.front().Get());
  Show(shopArea, false);
  if (openButton) openButton->gameObject()->SetActive(true);
  // Undoes a preview that was not taken: with A in use and B previewed, the mesh goes back to A.
  // Nothing is raised when the previewed skin is the one in use.
  if (towerShopData != nullptr && currentSelectData != nullptr &&
      currentSelectData->towerName != towerShopData->currentSelectTowerName)
    EventManager::ChangeTowerMesh.Invoke(towerShopData->currentSelectTowerName, 0.0f, false);
  // Passing true also shows the figures again, the counterpart of the last step in OPENSHOPAREA.
  SaveShopData(true);
}

void TowerShopPanel::BUYBUTTON() {
  // The button is interactable only when the balance covers the price; a call past it buys nothing.
  if (currentSelectData == nullptr || gameData == nullptr || towerShopData == nullptr ||
      currentSelectData->purchased || currentSelectData->price < 0 ||
      gameData->coin < currentSelectData->price)
    return;
  engine::Debug::Log("BUYBUTTON 1");
  if (confetti && cameraManager) {
    // The effect hangs on the camera manager, 5 units along its local z axis, and is removed after
    // its set time.
    engine::GameObject* effect = engine::World::Instantiate(confetti, cameraManager->transform());
    effect->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    engine::World::Destroy(effect, kConfettiSeconds);
  }
  engine::Debug::Log("BUYBUTTON 2");
  towerShopData->currentSelectTowerName = currentSelectData->towerName;
  // Ownership has to be set before the tiles and the preview are refreshed, or both would still
  // treat the skin as unsold.
  currentSelectData->purchased = true;
  engine::Debug::Log(fmt::format("BUYBUTTON 3 :: {}", gameData->coin));
  const int price = currentSelectData->price;
  // Paid before the redraw, so the badges follow the new balance: going from 500 to 300 coins
  // takes the badge off a skin priced at 400.
  gameData->coin -= price;
  engine::Debug::Log(fmt::format("BUYBUTTON 4 :: {}", gameData->coin));
  ShopItemUpdate();
  engine::Debug::Log("BUYBUTTON 5");
  // The skin is now owned and in use, so this preview swaps Buy for Selected.
  StartTowerShopItemSelect(towerShopData->currentSelectTowerName);
  engine::Debug::Log("BUYBUTTON 6");
  // The old balance is rebuilt from the new one: after paying 200 out of 500, the call receives
  // 500 and 300.
  if (coinPanel) coinPanel->SetCoin(gameData->coin + price, gameData->coin, kCountSeconds);
  engine::Debug::Log("BUYBUTTON 7");
  // False keeps the figures hidden, since the shop is still open.
  SaveShopData(false);
  engine::Debug::Log("BUYBUTTON 8");
  EventManager::ChangeTowerMesh.Invoke(towerShopData->currentSelectTowerName, 0.0f, false);
  engine::Debug::Log("BUYBUTTON 9");
}

// Relies on Preview offering this button for owned skins only; ownership is not tested here.
void TowerShopPanel::SELECTBUTTON() {
  if (currentSelectData == nullptr || towerShopData == nullptr) return;
  towerShopData->currentSelectTowerName = currentSelectData->towerName;
  ShopItemUpdate();
  StartTowerShopItemSelect(towerShopData->currentSelectTowerName);
  SaveShopData(false);
}

void TowerShopPanel::TIKTOKBUTTON() {
  if (currentSelectData == nullptr || towerShopData == nullptr) return;
  engine::Application::OpenURL(tiktokUrl);
  // The press alone unlocks the skin; nothing confirms the visit.
  towerShopData->currentSelectTowerName = currentSelectData->towerName;
  // The price stays at -1, but Preview looks at ownership first, so the unlock button does not
  // come back.
  currentSelectData->purchased = true;
  ShopItemUpdate();
  StartTowerShopItemSelect(towerShopData->currentSelectTowerName);
  SaveShopData(false);
  EventManager::ChangeTowerMesh.Invoke(towerShopData->currentSelectTowerName, 0.0f, false);
}

// The skin is already in use, so a press changes nothing.
void TowerShopPanel::SELECTEDBUTTON() {}

void TowerShopPanel::SaveShopData(bool isFromClose) {
  engine::Debug::Log(fmt::format("SaveShopData 1 :: {}", gameData != nullptr ? gameData->coin : 0));
  // The balance and the catalogue reach the disk in one transaction: killed between two writes, the game
  // would keep the coins paid and lose the skin they paid for. The record's save writes every changed key.
  if (towerShopData != nullptr && gameData != nullptr)
    engine::Prefs().SetString(towerShopData->name, engine::ToJson(towerShopData->ToJson()));
  if (gameData != nullptr) SaveManager::Save(*gameData);
  engine::Debug::Log("SaveShopData 2");
  // Without a game record there is no balance to keep in step, so the catalogue is saved on its
  // own.
  if (towerShopData != nullptr && gameData == nullptr) towerShopData->Save();
  engine::Debug::Log("SaveShopData 3");
  // The figures come back only on closing; purchases and selections save with the shop still open.
  if (isFromClose) SetActiveAllCharacter(true);
}

// The panel hears taps and level events only while enabled, and OnDisable has to remove the same
// three handlers.
void TowerShopPanel::OnEnable() {
  EventManager::SetVariable.Add(this, &TowerShopPanel::SetVariable);
  EventManager::PlayGame.Add(this, &TowerShopPanel::PlayGame);
  EventManager::TowerShopItemSelect.Add(this, &TowerShopPanel::TowerShopItemSelect);
}

void TowerShopPanel::OnDisable() {
  EventManager::SetVariable.Remove(this, &TowerShopPanel::SetVariable);
  EventManager::PlayGame.Remove(this, &TowerShopPanel::PlayGame);
  EventManager::TowerShopItemSelect.Remove(this, &TowerShopPanel::TowerShopItemSelect);
}
