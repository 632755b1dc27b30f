#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

/// One tile of the shop's grid, bound to one skin by name: highlighted when tapped, with badges for a
/// locked, affordable, free or worn skin.
class TowerShopItem : public engine::Component {
 public:
  /// The tile's skin.
  std::string towerName;
  /// The tile's normal and highlighted look.
  engine::Ref<engine::GameObject> unselected;
  engine::Ref<engine::GameObject> selected;
  /// Badges: locked, the skin in use, affordable, free.
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> bought;
  engine::Ref<engine::GameObject> warning;
  engine::Ref<engine::GameObject> free;

  /// Scale of a highlighted tile.
  static constexpr float kSelectedScale = 1.1f;

  const std::string& TowerName() const { return towerName; }
  /// The tile's button: raises TowerShopItemSelect with the tile's skin.
  void SELECT();
  /// Handler of TowerShopItemSelect: highlights this tile (0.5 s) when it is the one tapped, else
  /// un-highlights it (0.3 s).
  void ItemSelectControl(std::string name);
  /// Grows to 1.1 over `duration` seconds (at once for 0) and shows the highlighted look.
  void Select(float duration);
  /// Back to scale 1 over `duration` seconds and the normal look.
  void Unselect(float duration);
  /// Owned: no lock, affordable or free badge.
  void Purchased();
  /// Shows or hides the badge of the skin in use.
  void Selected(bool value);
  void Warning();
  void WarningClose();
  /// Names the tile's object "Tower Shop Item (<towerName>)", as the editor does when a field changes.
  void OnValidate();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScaleTo(float scale, float duration);
};
