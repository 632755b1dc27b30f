#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TowerShopData.h"

class CameraManager;
class GameData;
class GameManager;
class GG_UI_CoinPanel;
class TowerShopItem;

/// The tower-skin shop before play: tiles to preview skins on the level's towers, and buttons to buy one
/// with coins, wear an owned one or unlock one through the studio page. Every change is saved at once.
class TowerShopPanel : public engine::Component {
 public:
  /// Which action button is shown for the skin on preview.
  enum class ButtonType : int { Null = 0, Select = 1, Selected = 2, Buy = 3, Tiktok = 4 };

  /// The shop's whole interface (open button and shop area).
  engine::Ref<engine::GameObject> panel;
  /// The open shop: tiles and action buttons.
  engine::Ref<engine::GameObject> shopArea;
  engine::Ref<engine::Button> openButton;
  std::vector<engine::Ref<TowerShopItem>> towerShopItems;
  /// Badge on the open button: some skin is affordable.
  engine::Ref<engine::GameObject> mainWarning;
  /// The effect shown after a purchase.
  engine::Template confetti;
  GameData* gameData = nullptr;
  TowerShopData* towerShopData = nullptr;
  /// The record of the skin on preview.
  TowerShopData::ItemData* currentSelectData = nullptr;
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Text> buyButtonPriceText;
  engine::Ref<engine::GameObject> selectedButton;
  engine::Ref<engine::GameObject> tiktokButton;
  /// Taken on SetVariable.
  engine::Ref<GG_UI_CoinPanel> coinPanel;
  engine::Ref<CameraManager> cameraManager;
  /// The address of the studio's page, a setting.
  std::string tiktokUrl;

  /// Seconds of the preview's sink-and-rise, of the counter after a purchase, and of the confetti.
  static constexpr float kPreviewSeconds = 0.5f;
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kConfettiSeconds = 4.0f;

  /// Loads the catalogue.
  void Start() override;
  /// Handler of SetVariable: takes the camera and the coin counter, then sets the shop up at the frame's end.
  void SetVariable(GameManager* gm);
  /// Handler of PlayGame: the shop goes away, closed first when it is open.
  void PlayGame();
  /// Handler of TowerShopItemSelect: previews `name` over 0.5 s.
  void TowerShopItemSelect(std::string name);
  /// Previews `name` at once.
  void StartTowerShopItemSelect(const std::string& name);
  TowerShopData::ItemData* GetItemData(const std::string& className);
  TowerShopItem* GetTowerShopItem(const std::string& className);
  /// Shows the one action button of `buttonType` (none for Null).
  void OpenButton(ButtonType buttonType);
  /// Badges and highlight of every tile, and the open button's badge.
  void ShopItemUpdate();
  void SetActive(bool value);
  /// Shows or hides every figure's model and label and every pick-up's model, sparkle and label.
  void SetActiveAllCharacter(bool value);
  void OPENSHOPAREA();
  void CLOSESHOPAREA();
  void BUYBUTTON();
  void SELECTBUTTON();
  void TIKTOKBUTTON();
  /// The button of the skin in use: does nothing.
  void SELECTEDBUTTON();
  /// Saves the record and the catalogue; from the close button also shows the figures again.
  void SaveShopData(bool isFromClose);
  /// Whether the shop area is open.
  bool IsOpen() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Preview(const std::string& name, float duration);
  engine::Routine SetUp();
};
