#pragma once

#include <string>

#include "engine/Ref.h"

class TowerShopPanel;

namespace app::headless {

/// The bot's errand in the tower shop before play: open it, tap the wanted skin, buy, unlock or select it,
/// and close the shop again. One press a frame, through the visible buttons as a player would. A skin the
/// coins do not cover yet is tried again before the next level.
class SkinBuyer {
 public:
  /// The skin to wear; empty: the bot leaves the shop alone.
  explicit SkinBuyer(std::string towerName) : towerName_(std::move(towerName)) {}

  /// Presses the next button of the errand when the shop is there; false when nothing was pressed (no
  /// errand, done, or no shop in this scene).
  bool Step();
  /// What came of the errand ("skin Gold worn", "skin Gold not bought: 120 coins, price 500"); empty until
  /// it ended.
  const std::string& Report() const { return report_; }

 private:
  /// Ends the errand with `report` (for good when `done`, else for this level), closing the shop first.
  bool Finish(TowerShopPanel& shop, std::string report, bool done);
  std::string towerName_;
  std::string report_;
  bool done_ = false;
  /// The shop (of its level scene) at which the errand gave up for want of coins.
  long gaveUpAt_ = 0;
};

}  // namespace app::headless
