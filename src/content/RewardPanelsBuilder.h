#pragma once

namespace engine {
class Button;
class Scene;
}  // namespace engine
class GG_UI_CurrencyPanel;
class HelperManager;
class HelperPanel;

namespace content {

struct LevelFlow;

/// What BuildRewardPanels made, for wiring and for tests.
struct RewardPanels {
  GG_UI_CurrencyPanel* currencyPanel = nullptr;
  /// The multiplier panel's claim ("APPLYCLAIM") and regular claim ("GETBUTTON").
  engine::Button* claimButton = nullptr;
  engine::Button* regularClaimButton = nullptr;
  HelperPanel* helperPanel = nullptr;
  /// The helper offer's button ("X5BUTTON").
  engine::Button* helperButton = nullptr;
  HelperManager* helperManager = nullptr;
};

/// Builds the coin counter, the end-of-level reward (inside the win panel, in place of its plain button),
/// the helper offer and the helper manager into a level scene whose flow `flow` has built, and hands the
/// panels to the interface root. Call it while the scene is being built.
RewardPanels BuildRewardPanels(engine::Scene& scene, const LevelFlow& flow);

}  // namespace content
