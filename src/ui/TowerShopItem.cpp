/*
 * Draws one shop tile and reports taps on it. A tap raises an event carrying the skin's name, and
 * the listening tiles compare it with their own: the match grows, the others shrink back, so no
 * tile needs to know its neighbours. Badges are set separately by direct calls.
 */
#include "ui/TowerShopItem.h"

#include <glm/vec3.hpp>

#include "core/EventManager.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void TowerShopItem::SELECT() {
  EventManager::TowerShopItemSelect.Invoke(towerName);
}

void TowerShopItem::ItemSelectControl(std::string name) {
  if (name == towerName) {
    Select(0.5f);
  } else {
    Unselect(0.3f);
  }
}

void TowerShopItem::ScaleTo(float scale, float duration) {
  // Ends a scaling still in progress, which would otherwise keep changing the scale after a quick
  // second tap or an immediate set.
  engine::Tweens::KillAll(transform());
  if (duration <= 0.0f) {
    transform()->SetLocalScale(glm::vec3(scale));
  } else {
    engine::Tweens::Scale(transform(), scale, duration);
  }
}

void TowerShopItem::Select(float duration) {
  ScaleTo(kSelectedScale, duration);
  Show(unselected, false);
  Show(selected, true);
}

void TowerShopItem::Unselect(float duration) {
  ScaleTo(1.0f, duration);
  Show(unselected, true);
  Show(selected, false);
}

// Leaves the badge of the skin in use alone; Selected sets that one.
void TowerShopItem::Purchased() {
  Show(warning, false);
  Show(locked, false);
  Show(free, false);
}

void TowerShopItem::Selected(bool value) {
  Show(bought, value);
}

void TowerShopItem::Warning() {
  Show(warning, true);
}

void TowerShopItem::WarningClose() {
  Show(warning, false);
}

void TowerShopItem::OnValidate() {
  gameObject()->name = "Tower Shop Item (" + towerName + ")";
}

void TowerShopItem::OnEnable() {
  EventManager::TowerShopItemSelect.Add(this, &TowerShopItem::ItemSelectControl);
}

void TowerShopItem::OnDisable() {
  EventManager::TowerShopItemSelect.Remove(this, &TowerShopItem::ItemSelectControl);
}
