#pragma once

#include <functional>
#include <string>

#include "sdk/AdMediation.h"

/// The rewarded advertisement as the reward panel and the helper offer use it; the services layer's ad
/// manager implements it. Each setter replaces its slot's callback and returns the manager for the next.
class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;
  /// True when a rewarded advertisement is ready; otherwise starts a load and answers false.
  virtual bool IsRewardedAvailable() = 0;
  /// Plays the rewarded advertisement; set the callbacks on the returned manager right after.
  virtual RewardedAdService& ShowRewarded() = 0;
  /// The advertisement has granted its reward (ad-unit identifier, reward record).
  virtual RewardedAdService& OnRewardedAdReceivedReward(
      std::function<void(const std::string&, const sdk::Reward&)> callback) = 0;
  /// The advertisement has been closed (ad-unit identifier), with or without its reward.
  virtual RewardedAdService& OnRewardedAdDismissed(std::function<void(const std::string&)> callback) = 0;
  /// The advertisement could not be shown (ad-unit identifier, error code).
  virtual RewardedAdService& OnRewardedAdFailedToDisplay(
      std::function<void(const std::string&, int)> callback) = 0;
};

/// Where the game finds the rewarded advertisement. The services layer installs the lookup; while it is
/// unset or answers none, no rewarded advertisement is ever available.
class RewardedAds {
 public:
  RewardedAds() = delete;

  /// Answers the live ad manager, or none.
  static inline std::function<RewardedAdService*()> lookup;

  /// The live ad manager, or nullptr.
  static RewardedAdService* Get() { return lookup ? lookup() : nullptr; }
  /// True when a manager lives and has a rewarded advertisement ready (asking may start a load).
  static bool IsAvailable() {
    RewardedAdService* ads = Get();
    return ads != nullptr && ads->IsRewardedAvailable();
  }
};
