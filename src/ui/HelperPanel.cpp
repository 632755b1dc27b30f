/*
 * Offers a health boost for a rewarded advertisement. The button starts the advertisement, its
 * reward callback multiplies the hero's health, and each outcome handled here asks for the panel
 * to close. The end of the level sets a flag that makes later open and close requests do nothing.
 */
#include "ui/HelperPanel.h"

#include <string>

#include "combat/Character.h"
#include "combat/CharacterUpgradeManager.h"
#include "combat/HealtMath.h"
#include "core/EventManager.h"
#include "services/RewardedAds.h"
#include "engine/Application.h"
#include "engine/Tween.h"
#include "engine/World.h"

void HelperPanel::Start() {
  if (auto* upgrades = engine::World::FindObjectOfType<CharacterUpgradeManager>())
    player = upgrades->character;
}

void HelperPanel::OpenClosePanel(bool active) {
  if (gameOver || !panel) return;
  panel->SetActive(active);
}

bool HelperPanel::IsInternetAvailable() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void HelperPanel::X5BUTTON() {
  RewardedAdService* ads = RewardedAds::Get();
  if (ads == nullptr || !ads->IsRewardedAvailable() || !IsInternetAvailable()) {
    OpenClosePanel(false);
    return;
  }
  // The callbacks can run after this panel is gone, so they hold a checked reference instead of a
  // bare pointer.
  const engine::Ref<HelperPanel> self = this;
  ads->ShowRewarded()
      .OnRewardedAdReceivedReward([self](const std::string&, const sdk::Reward&) {
        if (self) self->RandomButton();
      })
      .OnRewardedAdDismissed([self](const std::string&) {
        if (self) self->OpenClosePanel(false);
      })
      .OnRewardedAdFailedToDisplay([self](const std::string&, int) {
        if (self) self->OpenClosePanel(false);
      });
}

void HelperPanel::RandomButton() {
  if (Character* hero = player.Get()) {
    // The product is formed as a double because five times a large health can pass the int range:
    // 600,000,000 would give 3,000,000,000.
    const int target = healt::TruncateToInt(static_cast<double>(hero->healt) * kFactor);
    const engine::Ref<Character> figure = hero;
    // The count starts at the current health, and each update rewrites the displayed number.
    engine::Tweens::Int(
        hero, [figure] { return figure ? figure->healt : 0; },
        [figure](int value) {
          if (figure) figure->healt = value;
        },
        target, kCountSeconds)
        .OnUpdate([figure] {
          if (figure) figure->WriteHealt();
        });
    if (hero->animator) hero->animator->SetTrigger("Victory");
    if (auto* upgrades = hero->GetComponent<CharacterUpgradeManager>()) upgrades->OpenCloak();
  }
  OpenClosePanel(false);
}

void HelperPanel::GameOver(bool) {
  // Hidden directly and before the flag is set, since OpenClosePanel refuses even to close once
  // the flag is true.
  if (panel) panel->SetActive(false);
  gameOver = true;
}

void HelperPanel::OnEnable() {
  EventManager::GameOver.Add(this, &HelperPanel::GameOver);
}

void HelperPanel::OnDisable() {
  EventManager::GameOver.Remove(this, &HelperPanel::GameOver);
}
