/*
 * Ties a state to its controller and runs a follow-up step after an optional advertisement.
 */
#include "core/GameManagerState.h"

#include <string>
#include <utility>

#include "core/FlowServices.h"
#include "core/GameManager.h"

GameManagerState::GameManagerState(GameManager* owner)
    : State(owner != nullptr ? owner->gameObject() : nullptr), gm(owner) {}

void GameManagerState::AfterInterstitial(std::function<void(GameManager&)> next) const {
  // Captures a reference to the controller and not `this`, because the callbacks can run after
  // this state has been replaced.
  const engine::Ref<GameManager> controller = gm;
  auto proceed = [controller, next = std::move(next)] {
    if (GameManager* owner = controller.Get()) next(*owner);
  };
  AdService* ads = FlowServices::Ads();
  if (ads == nullptr || !ads->IsInterstitialAvailable()) {
    proceed();
    return;
  }
  ads->ShowInterstitial()
      .OnInterstitialDismissed([proceed](const std::string&) { proceed(); })
      .OnInterstitialFailedToDisplay([proceed](const std::string&, int) { proceed(); });
}
