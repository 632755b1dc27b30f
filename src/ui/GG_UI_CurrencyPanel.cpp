/*
 * Runs the coins of a level's end: events deliver the record and the chest's coins, GameOver turns
 * them into a reward, and one of two claims pays it. GETBUTTON pays the plain reward at once,
 * while APPLYCLAIM freezes the swinging indicator, shows a rewarded ad and pays a multiple from
 * its callback. Both paths share paid_, so only the first pays, and both save the record before
 * they raise WinGame.
 */
#include "ui/GG_UI_CurrencyPanel.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "services/RewardedAds.h"
#include "core/SaveManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "ui/CoinMath.h"

void GG_UI_CurrencyPanel::SetVariable(GameManager* gm) {
  loop = true;
  if (gm == nullptr || gm->gameData == nullptr) return;
  gameData = gm->gameData;
  if (coinPanel) coinPanel->SetCoin(gameData->coin);
}

void GG_UI_CurrencyPanel::SetVariable(bool) {
  if (multiRevenuePanel) multiRevenuePanel->SetActive(false);
}

void GG_UI_CurrencyPanel::ChestOpen(int coin) {
  chestCoin = coin;
}

int GG_UI_CurrencyPanel::LevelBonus(int levelLoop) {
  // Tested from the highest threshold down: 29 gives 50, 30 gives 75 and 60 gives 100.
  if (levelLoop >= 60) return 100;
  if (levelLoop >= 30) return 75;
  return 50;
}

void GG_UI_CurrencyPanel::GameOver(bool b) {
  if (coinPanel) coinPanel->ClosePanel();
  if (!b || gameData == nullptr) return;
  if (multiRevenuePanel) multiRevenuePanel->SetActive(true);
  if (levelEnd) levelEnd->OpenPanel();
  // A chest of 20 at levelLoop 30 gives 20 + 75 = 95.
  const int reward = coins::Add(chestCoin, LevelBonus(gameData->levelLoop));
  // Previews the balance after a plain claim; the record's own balance changes only when a claim
  // is paid.
  if (coinPanel) coinPanel->SetCoin(coins::Add(gameData->coin, reward));
  if (levelEnd) levelEnd->SetCoin(reward);
  if (chestCoin != 0 && levelEnd) levelEnd->SetChest(chestCoin);
  if (getCoinText) getCoinText->text = std::to_string(reward);
  winCalculateCoin = reward;
}

int GG_UI_CurrencyPanel::ZoneMultiplier(float angle) {
  // Both sides of the swing count alike, and a bound belongs to the higher multiplier: 2.5 and
  // -2.5 give 5, 2.6 gives 4. Exactly 0 means no zone, which callers handle themselves.
  const float a = std::fabs(angle);
  if (a == 0.0f) return 0;
  if (a <= 2.5f) return 5;
  if (a <= 7.85f) return 4;
  if (a <= 13.3f) return 3;
  return 2;
}

void GG_UI_CurrencyPanel::UpdateIndicator() {
  if (!loop) return;
  // Derived from the clock, not summed up per step, so the number of steps does not change the
  // swing's speed.
  rotZ = static_cast<float>(std::sin(kSwingSpeed * engine::Time::time())) * kSwingDegrees;
  if (indicator) indicator->SetLocalEulerAngles({0.0f, 0.0f, rotZ});
  const int zone = ZoneMultiplier(rotZ);
  if (zone == 0) return;
  if (claimText) claimText->text = "CLAIM " + std::to_string(zone) + "X";
  // Widened before multiplying, so a large reward cannot overflow int before Add limits it.
  if (claimCoinText)
    claimCoinText->text = std::to_string(coins::Add(0, static_cast<long long>(zone) * winCalculateCoin));
}

void GG_UI_CurrencyPanel::GETBUTTON() {
  if (paid_ || gameData == nullptr) return;
  // Set before the event, so a handler or a second press that comes back here cannot pay again.
  paid_ = true;
  gameData->coin = coins::Add(gameData->coin, winCalculateCoin);
  SaveManager::Save(*gameData);
  EventManager::WinGame.Invoke();
}

bool GG_UI_CurrencyPanel::IsInternetAvailable() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void GG_UI_CurrencyPanel::APPLYCLAIM() {
  // Freezes rotZ, which RewardedClaim later reads to find the multiplier.
  loop = false;
  if (paid_) return;
  RewardedAdService* ads = RewardedAds::Get();
  if (ads == nullptr || !ads->IsRewardedAvailable() || !IsInternetAvailable()) return;
  if (regularClaimButton) regularClaimButton->SetActive(false);
  // The ad's callbacks can run after this panel is gone; the Ref then tests false and they do
  // nothing.
  const engine::Ref<GG_UI_CurrencyPanel> self = this;
  ads->ShowRewarded()
      .OnRewardedAdReceivedReward([self](const std::string&, const sdk::Reward&) {
        if (self) self->RewardedClaim();
      })
      .OnRewardedAdDismissed([self](const std::string&) {
        if (self) self->RewardedViewEnded();
      })
      .OnRewardedAdFailedToDisplay([self](const std::string&, int) {
        if (self) self->RewardedViewEnded();
      });
}

void GG_UI_CurrencyPanel::RewardedClaim() {
  if (paid_ || gameData == nullptr) return;
  paid_ = true;
  // An angle of exactly 0 pays the plain reward instead of nothing. At 6 degrees a reward of 95
  // pays 4 × 95 = 380.
  const int multiplier = rotZ == 0.0f ? 1 : ZoneMultiplier(rotZ);
  if (multiRevenuePanel) multiRevenuePanel->SetActive(false);
  const int old = gameData->coin;
  const int paidOut = coins::Add(old, static_cast<long long>(multiplier) * winCalculateCoin);
  // Saved before the count starts, so leaving the game during the wait keeps the coins.
  gameData->coin = paidOut;
  SaveManager::Save(*gameData);
  StartRoutine(EndGame(old, paidOut));
}

void GG_UI_CurrencyPanel::RewardedViewEnded() {
  // After a paid view the plain claim stays hidden; a view that ended without a reward brings it
  // back.
  if (paid_) return;
  if (regularClaimButton) regularClaimButton->SetActive(true);
}

engine::Routine GG_UI_CurrencyPanel::EndGame(int start, int end) {
  if (levelEnd) levelEnd->SetCoin(start, end, kCountSeconds);
  // SetCoin only starts the count, so the count runs during this wait and WinGame follows it.
  co_await engine::WaitForSeconds{kEndWaitSeconds};
  EventManager::WinGame.Invoke();
}

void GG_UI_CurrencyPanel::FixedUpdate() {
  UpdateIndicator();
}

void GG_UI_CurrencyPanel::OnEnable() {
  // The cast picks the GameManager* overload, as the name alone is ambiguous; OnDisable removes
  // the same one.
  EventManager::SetVariable.Add(
      this, static_cast<void (GG_UI_CurrencyPanel::*)(GameManager*)>(&GG_UI_CurrencyPanel::SetVariable));
  EventManager::GameOver.Add(this, &GG_UI_CurrencyPanel::GameOver);
  EventManager::SetChest.Add(this, &GG_UI_CurrencyPanel::ChestOpen);
}

void GG_UI_CurrencyPanel::OnDisable() {
  EventManager::SetVariable.Remove(
      this, static_cast<void (GG_UI_CurrencyPanel::*)(GameManager*)>(&GG_UI_CurrencyPanel::SetVariable));
  EventManager::GameOver.Remove(this, &GG_UI_CurrencyPanel::GameOver);
  EventManager::SetChest.Remove(this, &GG_UI_CurrencyPanel::ChestOpen);
}
