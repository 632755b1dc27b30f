#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

/// The reward summary of the end-of-level screen: the coins won and, for a level with a chest, its coins.
class GG_UI_CurrencyLevelEnd : public engine::Component {
 public:
  /// The whole summary.
  engine::Ref<engine::GameObject> panel;
  /// The coin row (shown as authored).
  engine::Ref<engine::GameObject> coinPanel;
  /// The chest row, shown by SetChest.
  engine::Ref<engine::GameObject> chestPanel;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> chestText;

  /// Writes `coin` in decimal, without sign.
  void SetCoin(int coin);
  /// Counts the coin row from `startCoin` to `endCoin` over `duration` seconds, written "+" and the value.
  void SetCoin(int startCoin, int endCoin, float duration);
  /// Shows the chest row with "+" and `endCoin`.
  void SetChest(int endCoin);
  /// Shows the chest row and counts it from 0 to `endCoin` over `duration` seconds.
  void SetChest(int endCoin, float duration);
  void OpenPanel();
  void ClosePanel();
  /// OpenPanel() when `active`, else ClosePanel().
  void OpenClosePanel(bool active);

 private:
  /// Counts `text` from `start` to `end`, writing "+" and the value on every update.
  static void CountUp(engine::Text* text, int start, int end, float duration);
};
