#pragma once

#include <functional>
#include <string>

#include "services/RewardedAds.h"

namespace ui_test {

/// A rewarded advertisement the test drives by hand: ready or not, counts the questions and shows, keeps
/// the three callbacks, and plays the ad service's notifications when told.
class FakeRewardedAds : public RewardedAdService {
 public:
  FakeRewardedAds() {
    RewardedAds::lookup = [this] { return this; };
  }
  ~FakeRewardedAds() override { RewardedAds::lookup = nullptr; }
  FakeRewardedAds(const FakeRewardedAds&) = delete;
  FakeRewardedAds& operator=(const FakeRewardedAds&) = delete;

  bool IsRewardedAvailable() override {
    ++questions;
    return ready;
  }
  FakeRewardedAds& ShowRewarded() override {
    ++shows;
    return *this;
  }
  FakeRewardedAds& OnRewardedAdReceivedReward(
      std::function<void(const std::string&, const sdk::Reward&)> callback) override {
    reward = std::move(callback);
    return *this;
  }
  FakeRewardedAds& OnRewardedAdDismissed(std::function<void(const std::string&)> callback) override {
    dismissed = std::move(callback);
    return *this;
  }
  FakeRewardedAds& OnRewardedAdFailedToDisplay(
      std::function<void(const std::string&, int)> callback) override {
    failed = std::move(callback);
    return *this;
  }

  /// The ad service's notifications; each calls whatever its slot holds, as the ad manager does.
  void Reward() {
    if (reward) reward("unit", sdk::Reward{"coins", 1});
  }
  void Dismiss() {
    if (dismissed) dismissed("unit");
  }
  void FailToDisplay() {
    if (failed) failed("unit", -1);
  }

  bool ready = true;
  int questions = 0;
  int shows = 0;
  std::function<void(const std::string&, const sdk::Reward&)> reward;
  std::function<void(const std::string&)> dismissed;
  std::function<void(const std::string&, int)> failed;
};

}  // namespace ui_test
