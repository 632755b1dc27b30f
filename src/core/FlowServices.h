#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"

/// The ad manager as the game flow uses it; the services layer's ad manager implements it.
class AdService {
 public:
  virtual ~AdService() = default;
  /// True when a full-screen advertisement may and can be shown now.
  virtual bool IsInterstitialAvailable() = 0;
  /// Shows the full-screen advertisement; set the callbacks on the returned manager right after.
  virtual AdService& ShowInterstitial() = 0;
  /// Puts the callback that runs when the advertisement has been closed (argument: ad-unit identifier);
  /// returns the manager for the next setter.
  virtual AdService& OnInterstitialDismissed(std::function<void(const std::string&)> callback) = 0;
  /// Puts the callback that runs when the advertisement cannot be shown (ad-unit identifier, error code);
  /// returns the manager for the next setter.
  virtual AdService& OnInterstitialFailedToDisplay(std::function<void(const std::string&, int)> callback) = 0;
  /// Starts or resumes counting gameplay time.
  virtual void BeginGamePlayTimer() = 0;
  /// Stops counting gameplay time.
  virtual void PauseGamePlayTimer() = 0;
};

/// The progression analytics as the game flow uses it; the services layer's SDK manager implements it.
class ProgressionReporter {
 public:
  virtual ~ProgressionReporter() = default;
  /// Reports the start of the level with this number.
  virtual void OnLevelStartedEvent(int level) = 0;
  /// Reports the completion of the level with this number.
  virtual void OnLevelCompletedEvent(int level) = 0;
  /// Reports the failure of the level with this number.
  virtual void OnLevelFailEvent(int level) = 0;
  /// Asks for a review at this level number.
  virtual void ShowReviewNag(int levelNumber) = 0;
};

/// Where the game flow finds the service managers. The services layer installs the two lookups; while a
/// lookup is unset or answers none, the flow runs without advertisements or without analytics.
class FlowServices {
 public:
  FlowServices() = delete;

  /// Answers the live ad manager, or none.
  static inline std::function<AdService*()> adManager;
  /// Answers the SDK manager, or none.
  static inline std::function<ProgressionReporter*()> sdkManager;
  /// The ad service's ready signal; the ad manager raises it once the loading scene may be left.
  static inline engine::Event<> AppLovinInitialized;

  /// The live ad manager, or nullptr.
  static AdService* Ads() { return adManager ? adManager() : nullptr; }
  /// The SDK manager, or nullptr.
  static ProgressionReporter* Analytics() { return sdkManager ? sdkManager() : nullptr; }
  /// Forgets both lookups and every handler of the ready signal; for tests.
  static void Clear() {
    adManager = nullptr;
    sdkManager = nullptr;
    AppLovinInitialized.Clear();
  }
};
