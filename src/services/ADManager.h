#pragma once

#include <functional>
#include <string>

#include "core/FlowServices.h"
#include "services/RewardedAds.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "sdk/AdMediation.h"
#include "sdk/GameAnalytics.h"

namespace Corvane {
struct ConsentInfo;
}

namespace Brenvik {

/// The one way the game uses advertisements. Lives in the loading scene and is kept across scene loads; it
/// starts the ad service, raises the ready signal once per launch, keeps a banner (shown once consent is
/// settled), one interstitial and one rewarded advertisement loaded with a back-off after failed loads,
/// paces interstitials by played seconds, hands the end of each advertisement to single-slot callbacks and
/// reports every advertisement event to analytics.
class ADManager : public engine::Component, public AdService, public RewardedAdService {
 public:
  /// The live ad manager.
  static inline engine::Ref<ADManager> Instance;
  /// Played seconds needed since the last interstitial or granted reward before an interstitial may show.
  static inline int InterstitialDelay = 25;
  /// The ready signal: the loading scene may be left.
  static inline engine::Event<>& AppLovinInitialized = FlowServices::AppLovinInitialized;

  /// The SDK key and ad-unit identifiers: build settings, assigned by the scene builder.
  std::string sdkKey;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  /// Set once a banner has loaded; never cleared.
  bool loadBannerAD = false;

  std::function<void(const std::string&, int)> OnInterstitialFailedToDisplayDelegate;
  std::function<void(const std::string&)> OnInterstitialDismissedDelegate;
  std::function<void(const std::string&, int)> OnRewardedFailedToDisplayDelegate;
  std::function<void(const std::string&)> OnRewardedDismissedDelegate;
  std::function<void(const std::string&, const sdk::Reward&)> OnRewardedAdReceivedRewardDelegate;
  std::function<void()> OnRewardedAdNotAvailableDelegate;

  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  float _gameplayDuration = 0.0f;
  float _endTime = 0.0f;
  float _startTime = 0.0f;
  bool _firstAdShown = false;

  /// True when enough seconds have been played and an interstitial is ready; otherwise starts a load unless
  /// a retry is pending.
  bool IsInterstitialAvailable() override;
  /// Shows the interstitial if one is ready.
  ADManager& ShowInterstitial() override;
  ADManager& OnInterstitialDismissed(std::function<void(const std::string&)> callback) override;
  ADManager& OnInterstitialFailedToDisplay(std::function<void(const std::string&, int)> callback) override;

  /// True when a rewarded advertisement is ready; otherwise starts a load unless a retry is pending.
  bool IsRewardedAvailable() override;
  /// Shows the rewarded advertisement (pausing the gameplay timer) or calls the not-available callback.
  ADManager& ShowRewarded() override;
  ADManager& OnRewardedAdReceivedReward(
      std::function<void(const std::string&, const sdk::Reward&)> callback) override;
  ADManager& OnRewardedAdDismissed(std::function<void(const std::string&)> callback) override;
  ADManager& OnRewardedAdFailedToDisplay(std::function<void(const std::string&, int)> callback) override;
  ADManager& OnRewardedNotAvailable(std::function<void()> callback);

  void BeginGamePlayTimer() override;
  void PauseGamePlayTimer() override;
  void ShowBanner();
  void HideBanner();

  /// Becomes the instance and is kept across loads, or destroys its own object when one lives already.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  /// The analytics reason for an ad service error code.
  static sdk::GAAdError GetLatestAdError(int errorCode);
  /// Back-off before the reload after the n-th failed load in a row: 2^min(6, n) seconds.
  static float RetryDelay(int attempt);

 private:
  void ResetGamePlayTimer();
  void InitializeAppLovin();
  void ADInitialized();
  void InitializeBanner();
  void LoadInterstitial();
  void LoadRewarded();
  void OnOnGdprConsentVerified(const Corvane::ConsentInfo& consentInfo);

  void OnSdkInitialized(const sdk::SdkConfiguration& configuration);
  void OnBannerAdLoaded(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnBannerAdLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error);
  void OnBannerAdClicked(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnInterstitialLoaded(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnInterstitialLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error);
  void OnInterstitialDisplayed(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnInterstitialDisplayFailed(const std::string& adUnitId, const sdk::ErrorInfo& error,
                                   const sdk::AdInfo& ad);
  void OnInterstitialClicked(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnInterstitialHidden(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnRewardedLoaded(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnRewardedLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error);
  void OnRewardedDisplayed(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnRewardedDisplayFailed(const std::string& adUnitId, const sdk::ErrorInfo& error,
                               const sdk::AdInfo& ad);
  void OnRewardedClicked(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnRewardedHidden(const std::string& adUnitId, const sdk::AdInfo& ad);
  void OnRewardedReceivedReward(const std::string& adUnitId, const sdk::Reward& reward,
                                const sdk::AdInfo& ad);

  void SubscribeAdEvents(bool subscribe);
  static void AdEvent(sdk::GAAdAction action, sdk::GAAdType type, const std::string& placement);
  static void AdEvent(sdk::GAAdAction action, sdk::GAAdType type, const std::string& placement,
                      int errorCode);
  static float EngineTime();

  bool subscribedToInit_ = false;
};

}  // namespace Brenvik
