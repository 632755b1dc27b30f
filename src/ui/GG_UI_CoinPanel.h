#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

/// The coin counter shown during play and in the tower shop.
class GG_UI_CoinPanel : public engine::Component {
 public:
  /// The counter's object.
  engine::Ref<engine::GameObject> coinPanel;
  /// The balance as text.
  engine::Ref<engine::Text> coinText;

  /// Writes `coin` in decimal.
  void SetCoin(int coin);
  /// Counts the text from `startCoin` to `endCoin` over `duration` seconds; a tween still running on the
  /// text keeps running.
  void SetCoin(int startCoin, int endCoin, float duration);
  void OpenPanel();
  void ClosePanel();
  /// OpenPanel() when `active`, else ClosePanel().
  void OpenClosePanel(bool active);
};
