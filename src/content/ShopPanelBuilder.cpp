/*
 * Builds the shop of a level scene from a catalogue: an open button, a row of tiles and a set of
 * action buttons. The TowerShopPanel component is the hub, receiving its data sources first and
 * then references to the objects as they are made. Clicks go through callbacks to methods of that
 * component or of the tile concerned. The catalogue sets the number of tiles, the width of the
 * area and the starting marks on each tile. The shop area is hidden at the end, while the open
 * button stays outside it.
 */
#include "content/ShopPanelBuilder.h"

#include <string>

#include "content/FigureTemplates.h"
#include "content/FloorCatalogue.h"
#include "content/LevelFlowBuilder.h"
#include "content/ShopCatalogue.h"
#include "content/TintedButton.h"
#include "content/UiElements.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TowerShopData.h"
#include "ui/TowerShopItem.h"
#include "ui/TowerShopPanel.h"
#include "ui/UIManager.h"

namespace content {

using ui_elements::AddText;
using ui_elements::Element;

namespace {

constexpr engine::Color kGreen{0.16f, 0.62f, 0.25f, 1.0f};
constexpr engine::Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
constexpr engine::Color kGrey{0.35f, 0.38f, 0.42f, 1.0f};
constexpr engine::Color kPink{0.93f, 0.3f, 0.55f, 1.0f};
constexpr engine::Color kGold{0.96f, 0.77f, 0.19f, 1.0f};
constexpr engine::Color kRed{0.9f, 0.2f, 0.2f, 1.0f};
constexpr float kTileSize = 140.0f;
// The step exceeds the tile size by 15 units, which is the gap between neighbouring tiles.
constexpr float kTileStep = 155.0f;

engine::GameObject* Picture(engine::Scene& scene, const char* name, engine::GameObject* parent,
                            glm::vec2 anchor, glm::vec2 size, const char* sprite, engine::Color color) {
  engine::GameObject* object = Element(scene, name, parent, anchor, {0, 0}, size);
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  return object;
}

engine::Color SkinColor(const std::string& towerName) {
  for (const TowerSkin& skin : TowerSkins())
    if (skin.towerName == towerName) return skin.body;
  // A name that no floor skin bears still gets a usable colour, so its tile can be drawn.
  return kGrey;
}

std::string PriceLabel(const TowerShopData::ItemData& item) {
  // The special studio page price is tested before the number is treated as an amount, so it is
  // not printed as a price.
  if (item.price == TowerShopData::kStudioPagePrice) return "VISIT PAGE";
  if (item.price == 0) return "FREE";
  return std::to_string(item.price);
}

TowerShopItem* BuildTile(engine::Scene& scene, engine::GameObject* row, const TowerShopData::ItemData& item,
                         float x) {
  engine::GameObject* object =
      Element(scene, "Tower Shop Item", row, {0.0f, 0.5f}, {x, 0}, {kTileSize, kTileSize});
  auto* tile = object->AddComponent<TowerShopItem>();
  // The name is set before OnValidate is called, so that call already sees the item's own name.
  tile->towerName = item.towerName;
  tile->OnValidate();
  // The grey and gold frames cover the same square; the gold one starts hidden, so a new tile
  // looks unselected.
  tile->unselected =
      Picture(scene, "Unselected", object, {0.5f, 0.5f}, {kTileSize, kTileSize}, "panel", kGrey);
  tile->selected = Picture(scene, "Selected", object, {0.5f, 0.5f}, {kTileSize, kTileSize}, "panel", kGold);
  tile->selected->SetActive(false);
  // The click handler may be called long after this function returns, so it tests a Ref instead of
  // trusting the bare pointer.
  const engine::Ref<TowerShopItem> self = tile;
  TintedButton(scene, object, "SELECT", "", {0.5f, 0.58f}, {0, 0}, {110, 80}, SkinColor(item.towerName),
               [self] {
                 if (self) self->SELECT();
               });
  AddText(Element(scene, "Name", object, {0.5f, 0.2f}, {0, 0}, {kTileSize, 30}), item.towerName, 24);
  AddText(Element(scene, "Price", object, {0.5f, 0.06f}, {0, 0}, {kTileSize, 24}), PriceLabel(item), 18);
  tile->locked = Picture(scene, "Locked", object, {0.5f, 0.58f}, {44, 44}, "lock", {1, 1, 1, 1});
  // The lock and the FREE mark exclude each other. An unpurchased item at price 500 shows the
  // lock, one at price 0 shows FREE, and a purchased item shows neither.
  tile->locked->SetActive(!item.purchased && item.price != 0);
  tile->free = Picture(scene, "Free", object, {0.82f, 0.88f}, {60, 28}, "panel", kGreen);
  AddText(tile->free.Get(), "FREE", 18);
  tile->free->SetActive(!item.purchased && item.price == 0);
  tile->bought = Picture(scene, "Bought", object, {0.18f, 0.88f}, {36, 36}, "check", kGreen);
  tile->bought->SetActive(false);
  tile->warning = Picture(scene, "Warning", object, {0.88f, 0.88f}, {32, 32}, "circle", kRed);
  AddText(tile->warning.Get(), "!", 24);
  tile->warning->SetActive(false);
  return tile;
}

void BuildActions(engine::Scene& scene, engine::GameObject* area, TowerShopPanel& shop) {
  const engine::Ref<TowerShopPanel> panel = &shop;
  // The select, in-use, buy and page buttons share this anchor and size, so they overlap
  // completely and are meant to be shown one at a time.
  const glm::vec2 at{0.5f, 0.12f};
  const glm::vec2 size{300, 70};
  shop.selectButton = TintedButton(scene, area, "SELECTBUTTON", "SELECT", at, {0, 0}, size, kGreen, [panel] {
                        if (panel) panel->SELECTBUTTON();
                      })->gameObject();
  shop.selectedButton =
      TintedButton(scene, area, "SELECTEDBUTTON", "IN USE", at, {0, 0}, size, kGrey, [panel] {
        if (panel) panel->SELECTEDBUTTON();
      })->gameObject();
  // The panel keeps the Button itself here, whereas the other three actions are kept as game
  // objects.
  shop.buyButton = TintedButton(scene, area, "BUYBUTTON", "", at, {0, 0}, size, kBlue, [panel] {
    if (panel) panel->BUYBUTTON();
  });
  engine::GameObject* buy = shop.buyButton->gameObject();
  // The button is made with an empty label because its content is three children. On a width of
  // 300 their anchors fall at 90 for the word, 174 for the coin and 240 for the price.
  AddText(Element(scene, "Label", buy, {0.3f, 0.5f}, {0, 0}, {140, 50}), "BUY", 30);
  Picture(scene, "Coin", buy, {0.58f, 0.5f}, {30, 30}, "coin", kGold);
  shop.buyButtonPriceText = AddText(Element(scene, "Price", buy, {0.8f, 0.5f}, {0, 0}, {110, 50}), "", 30);
  shop.tiktokButton =
      TintedButton(scene, area, "TIKTOKBUTTON", "UNLOCK: VISIT PAGE", at, {0, 0}, size, kPink, [panel] {
        if (panel) panel->TIKTOKBUTTON();
      })->gameObject();
  // Called after the four buttons are stored in the panel, since the choice concerns those fields.
  shop.OpenButton(TowerShopPanel::ButtonType::Null);
  TintedButton(scene, area, "CLOSESHOPAREA", "X", {1.0f, 1.0f}, {-40, -40}, {60, 60}, kRed, [panel] {
    if (panel) panel->CLOSESHOPAREA();
  });
}

}  // namespace

TowerShopPanel* BuildShopPanel(engine::Scene& scene, const LevelFlow& flow, TowerShopData& catalogue) {
  engine::Scene::BuildScope scope(scene);
  // `flow.uiManager` and `flow.gameManager` are dereferenced without a test, so the flow must
  // already hold both.
  engine::GameObject* root = ui_elements::FullElement(scene, "TowerShopPanel", flow.uiManager->gameObject());
  auto* shop = root->AddComponent<TowerShopPanel>();
  shop->panel = root;
  shop->gameData = flow.gameManager->gameData;
  // The panel keeps the catalogue's address, not a copy, so it sees later changes to the same
  // object.
  shop->towerShopData = &catalogue;
  shop->tiktokUrl = StudioPageUrl();
  shop->confetti = ConfettiTemplate();
  const engine::Ref<TowerShopPanel> panel = shop;
  // High enough to stay clear of the banner advertisement along the bottom edge.
  shop->openButton =
      TintedButton(scene, root, "OPENSHOPAREA", "SHOP", {0.0f, 0.0f}, {130, 110}, {200, 80}, kBlue, [panel] {
        if (panel) panel->OPENSHOPAREA();
      });
  // The badge is a child of the open button and is anchored to its top-right corner, so it moves
  // and hides with the button.
  shop->mainWarning =
      Picture(scene, "MainWarning", shop->openButton->gameObject(), {1.0f, 1.0f}, {34, 34}, "circle", kRed);
  AddText(shop->mainWarning.Get(), "!", 26);
  shop->mainWarning->SetActive(false);
  // Three tiles give 3 * 155 + 40 = 505. An empty catalogue gives a width of 40.
  const float width = kTileStep * static_cast<float>(catalogue.itemDatas.size()) + 40.0f;
  engine::GameObject* area = Element(scene, "ShopArea", root, {0.5f, 0.0f}, {0, 190}, {width, 320});
  auto* backdrop = area->AddComponent<engine::Image>();
  backdrop->sprite = "panel";
  backdrop->color = {0, 0, 0, 0.65f};
  engine::GameObject* row = Element(scene, "Tiles", area, {0.5f, 0.62f}, {0, 0}, {width, kTileSize});
  // Tile positions are centres measured from the row's left edge: a margin of 20 plus half a tile
  // makes 90, then 245 and 400. With three tiles the last ends at 470, leaving 35 on the right.
  float x = 20.0f + kTileSize / 2;
  for (const TowerShopData::ItemData& item : catalogue.itemDatas) {
    // Tiles are appended in catalogue order, so the two lists correspond index by index as built.
    shop->towerShopItems.emplace_back(BuildTile(scene, row, item, x));
    x += kTileStep;
  }
  BuildActions(scene, area, *shop);
  // Hidden only after the tiles and actions exist; `shopArea` then gives the panel the object to
  // show.
  area->SetActive(false);
  shop->shopArea = area;
  return shop;
}

}  // namespace content
