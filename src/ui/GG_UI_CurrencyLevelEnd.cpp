/*
 * Fills the coin and chest rows of the summary, either directly or through CountUp, which both
 * timed overloads share. Filling a row does not open the summary itself; the caller does that with
 * OpenPanel.
 */
#include "ui/GG_UI_CurrencyLevelEnd.h"

#include <memory>
#include <string>

#include "engine/Tween.h"

namespace {

// Appended rather than "+" + std::to_string(...): g++ 12 at -O3 warns falsely (-Wrestrict) on that form.
std::string PlusText(int amount) { return std::string("+").append(std::to_string(amount)); }

}  // namespace

void GG_UI_CurrencyLevelEnd::SetCoin(int coin) {
  // Only this form has no plus sign: 50 shows as "50" here but ends as "+50" when counted.
  if (coinText) coinText->text = std::to_string(coin);
}

void GG_UI_CurrencyLevelEnd::SetCoin(int startCoin, int endCoin, float duration) {
  CountUp(coinText.Get(), startCoin, endCoin, duration);
}

void GG_UI_CurrencyLevelEnd::SetChest(int endCoin) {
  // The row is switched on here, and no method of this class hides it again.
  if (chestPanel) chestPanel->SetActive(true);
  if (chestText) chestText->text = PlusText(endCoin);
}

void GG_UI_CurrencyLevelEnd::SetChest(int endCoin, float duration) {
  if (chestPanel) chestPanel->SetActive(true);
  CountUp(chestText.Get(), 0, endCoin, duration);
}

void GG_UI_CurrencyLevelEnd::OpenPanel() {
  if (panel) panel->SetActive(true);
}

void GG_UI_CurrencyLevelEnd::ClosePanel() {
  if (panel) panel->SetActive(false);
}

void GG_UI_CurrencyLevelEnd::OpenClosePanel(bool active) {
  if (active) {
    OpenPanel();
  } else {
    ClosePanel();
  }
}

void GG_UI_CurrencyLevelEnd::CountUp(engine::Text* text, int start, int end, float duration) {
  if (text == nullptr) return;
  // Getter, setter and update callback share ownership of the number, so it outlives this call for
  // as long as the tween keeps them.
  auto value = std::make_shared<int>(start);
  const engine::Ref<engine::Text> target = text;
  engine::Tweens::Int(
      text, [value] { return *value; }, [value](int v) { *value = v; }, end, duration)
      .OnUpdate([value, target] {
        if (target) target->text = PlusText(*value);
      });
}
