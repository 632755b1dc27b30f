/*
 * Shows a balance as text, either at once or through a tween that counts a shared integer and
 * rewrites the text on each update. Opening and closing only switch the counter's object and leave
 * the text alone.
 */
#include "ui/GG_UI_CoinPanel.h"

#include <memory>
#include <string>

#include "engine/Tween.h"

void GG_UI_CoinPanel::SetCoin(int coin) {
  if (coinText) coinText->text = std::to_string(coin);
}

void GG_UI_CoinPanel::SetCoin(int startCoin, int endCoin, float duration) {
  if (!coinText) return;
  // The counted value lives with the tween; the text shows it on every update.
  auto value = std::make_shared<int>(startCoin);
  // The callback holds this Ref instead of the panel, so it does not need the panel to outlive the
  // tween.
  const engine::Ref<engine::Text> text = coinText.Get();
  engine::Tweens::Int(
      coinText.Get(), [value] { return *value; }, [value](int v) { *value = v; }, endCoin, duration)
      .OnUpdate([value, text] {
        if (text) text->text = std::to_string(*value);
      });
}

void GG_UI_CoinPanel::OpenPanel() {
  if (coinPanel) coinPanel->SetActive(true);
}

void GG_UI_CoinPanel::ClosePanel() {
  if (coinPanel) coinPanel->SetActive(false);
}

void GG_UI_CoinPanel::OpenClosePanel(bool active) {
  if (active) {
    OpenPanel();
  } else {
    ClosePanel();
  }
}
