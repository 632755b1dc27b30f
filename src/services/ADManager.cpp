/*
 * Runs banner, interstitial and rewarded ads through the mediation SDK and reports their progress
 * to analytics. Awake settles the instance first, because OnEnable, OnDisable and Start do nothing
 * in any other object. Start initialises the SDK, whose event creates the banner and loads the
 * other two formats. After that the handlers keep the cycle going: a failed load is retried after
 * a growing delay, and a closed or undisplayable ad leads to the next load. Callers hang their
 * callbacks on methods that return the same object, and a count of played time holds interstitials
 * back.
 */
#include "services/ADManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/ConsentInfo.h"
#include "services/GdprConsentManager.h"

namespace Brenvik {
namespace {

using sdk::GAAdAction;
using sdk::GAAdType;

constexpr const char* kAdSdkName = "Applovin";
constexpr const char* kIsPlayedFirstTime = "isPlayedFirstTime";
// These two names label the scheduled retries, and the availability checks look for the same names
// to see whether one is pending.
constexpr const char* kLoadInterstitial = "LoadInterstitial";
constexpr const char* kLoadRewarded = "LoadRewarded";

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// Adding and removing use the same owner and handler, so one list of links in SubscribeAdEvents
// serves both directions.
template <class Owner, class... Args>
void Link(engine::Event<Args...>& event, Owner* owner, void (Owner::*handler)(Args...), bool subscribe) {
  if (subscribe) {
    event.Add(owner, handler);
  } else {
    event.Remove(owner, handler);
  }
}

}  // namespace

float ADManager::EngineTime() {
  return static_cast<float>(engine::Time::time());
}

// Doubles with each failure up to a ceiling: attempt 1 gives 2, attempt 3 gives 8, and attempt 6
// or later gives 64.
float ADManager::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

// Codes not listed here become Unknown, so a failure is still reported when its code has no
// counterpart.
sdk::GAAdError ADManager::GetLatestAdError(int errorCode) {
  switch (errorCode) {
    case sdk::AdErrorCode::Unspecified:
      return sdk::GAAdError::Undefined;
    case sdk::AdErrorCode::NoFill:
      return sdk::GAAdError::NoFill;
    case sdk::AdErrorCode::NoNetwork:
      return sdk::GAAdError::Offline;
    case sdk::AdErrorCode::AdLoadFailed:
      return sdk::GAAdError::UnableToPrecache;
    default:
      return sdk::GAAdError::Unknown;
  }
}

void ADManager::AdEvent(GAAdAction action, GAAdType type, const std::string& placement) {
  sdk::Analytics().NewAdEvent(action, type, kAdSdkName, placement);
}

void ADManager::AdEvent(GAAdAction action, GAAdType type, const std::string& placement, int errorCode) {
  sdk::Analytics().NewAdEvent(action, type, kAdSdkName, placement, GetLatestAdError(errorCode));
}

void ADManager::Awake() {
  if (!Instance) {
    Instance = this;
    engine::World::DontDestroyOnLoad(gameObject());
    // Both hooks read Instance at each call instead of capturing this, so they answer with
    // whatever it refers to at that time.
    FlowServices::adManager = []() -> AdService* { return Instance.Get(); };
    RewardedAds::lookup = []() -> RewardedAdService* { return Instance.Get(); };
  } else if (Instance.Get() != this) {
    engine::World::DestroyImmediate(gameObject());
    return;
  }
  InterstitialDelay = engine::Prefs().GetInt("int_ad_delay", 25);
}

void ADManager::SubscribeAdEvents(bool subscribe) {
  sdk::AdMediation& ads = sdk::Mediation();
  Link(ads.OnBannerAdLoadedEvent, this, &ADManager::OnBannerAdLoaded, subscribe);
  Link(ads.OnBannerAdLoadFailedEvent, this, &ADManager::OnBannerAdLoadFailed, subscribe);
  Link(ads.OnBannerAdClickedEvent, this, &ADManager::OnBannerAdClicked, subscribe);
  Link(ads.OnInterstitialLoadedEvent, this, &ADManager::OnInterstitialLoaded, subscribe);
  Link(ads.OnInterstitialLoadFailedEvent, this, &ADManager::OnInterstitialLoadFailed, subscribe);
  Link(ads.OnInterstitialDisplayedEvent, this, &ADManager::OnInterstitialDisplayed, subscribe);
  Link(ads.OnInterstitialAdFailedToDisplayEvent, this, &ADManager::OnInterstitialDisplayFailed, subscribe);
  Link(ads.OnInterstitialClickedEvent, this, &ADManager::OnInterstitialClicked, subscribe);
  Link(ads.OnInterstitialHiddenEvent, this, &ADManager::OnInterstitialHidden, subscribe);
  Link(ads.OnRewardedAdLoadedEvent, this, &ADManager::OnRewardedLoaded, subscribe);
  Link(ads.OnRewardedAdLoadFailedEvent, this, &ADManager::OnRewardedLoadFailed, subscribe);
  Link(ads.OnRewardedAdDisplayedEvent, this, &ADManager::OnRewardedDisplayed, subscribe);
  Link(ads.OnRewardedAdFailedToDisplayEvent, this, &ADManager::OnRewardedDisplayFailed, subscribe);
  Link(ads.OnRewardedAdClickedEvent, this, &ADManager::OnRewardedClicked, subscribe);
  Link(ads.OnRewardedAdHiddenEvent, this, &ADManager::OnRewardedHidden, subscribe);
  Link(ads.OnRewardedAdReceivedRewardEvent, this, &ADManager::OnRewardedReceivedReward, subscribe);
}

void ADManager::OnEnable() {
  // Without this test a second object would handle each ad event again, doubling the reports and
  // the loads.
  if (Instance.Get() != this) return;
  SubscribeAdEvents(true);
  Corvane::GdprConsentManager::OnGdprConsentVerified.Add(
      this, [this](const Corvane::ConsentInfo& info) { OnOnGdprConsentVerified(info); });
}

void ADManager::OnDisable() {
  if (Instance.Get() != this) return;
  SubscribeAdEvents(false);
  // The consent handler is a lambda, so it is removed by its owner alone, not by a method pointer.
  Corvane::GdprConsentManager::OnGdprConsentVerified.Remove(this);
  // The init event is linked in InitializeAppLovin rather than in OnEnable; the flag tells whether
  // there is a link to take back.
  if (subscribedToInit_) sdk::Mediation().OnSdkInitializedEvent.Remove(this, &ADManager::OnSdkInitialized);
  subscribedToInit_ = false;
}

void ADManager::Start() {
  if (Instance.Get() != this) return;
  InitializeAppLovin();
  ResetGamePlayTimer();
}

// Clears only the finished total. A stretch begun earlier keeps its start time and is added in
// full at the next pause.
void ADManager::ResetGamePlayTimer() {
  _gameplayDuration = 0.0f;
}

void ADManager::InitializeAppLovin() {
  sdk::AdMediation& ads = sdk::Mediation();
  ads.SetSdkKey(sdkKey);
  ads.InitializeSdk();
  // Once the key exists, AppLovinInitialized is announced after a short random wait, whether or
  // not the SDK has answered. Without it the announcement waits for OnSdkInitialized, which writes
  // the key, so one launch does not announce through both paths.
  if (engine::Prefs().HasKey(kIsPlayedFirstTime)) {
    Invoke("ADInitialized", engine::Random::Range(0.3f, 0.5f), [this] { ADInitialized(); });
  }
  ads.OnSdkInitializedEvent.Add(this, &ADManager::OnSdkInitialized);
  subscribedToInit_ = true;
}

void ADManager::OnSdkInitialized(const sdk::SdkConfiguration&) {
  sdk::AdMediation& ads = sdk::Mediation();
  // Consent is passed on before the first ads are requested below. Without a verified answer
  // nothing is set here, and OnOnGdprConsentVerified does it later.
  if (Corvane::GdprConsentManager::HasConsentVerified()) {
    ads.SetHasUserConsent(Corvane::GdprConsentManager::HasAdvertisementConsent());
    ads.SetIsAgeRestrictedUser(false);
  }
  if (!engine::Prefs().HasKey(kIsPlayedFirstTime)) {
    // Only the presence of the key is tested, so a value of 0 still marks the first launch as
    // done.
    engine::Prefs().SetInt(kIsPlayedFirstTime, 0);
    engine::Prefs().Save();
    ADInitialized();
  }
  InitializeBanner();
  LoadInterstitial();
  LoadRewarded();
}

void ADManager::ADInitialized() {
  AppLovinInitialized.Invoke();
}

void ADManager::OnOnGdprConsentVerified(const Corvane::ConsentInfo& consentInfo) {
  if (engine::Debug::IsDebugBuild()) engine::Debug::Log("AppLovin :: On On Gdpr Consent Verified");
  sdk::AdMediation& ads = sdk::Mediation();
  ads.SetHasUserConsent(consentInfo.AdvertiseConsentGiven);
  ads.SetIsAgeRestrictedUser(false);
  // The flag says that a banner has loaded, so one that OnBannerAdLoaded held back for want of
  // consent can appear now. Otherwise the decision stays with OnBannerAdLoaded.
  if (loadBannerAD) ShowBanner();
}

// Creating the banner is what gets reported as the request; no separate load call follows, and
// showing it waits for OnBannerAdLoaded.
void ADManager::InitializeBanner() {
  sdk::AdMediation& ads = sdk::Mediation();
  ads.CreateBanner(bannerAdUnitId, sdk::BannerPosition::BottomCenter);
  ads.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
  ads.SetBannerBackgroundColor(bannerAdUnitId, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  AdEvent(GAAdAction::Request, GAAdType::Banner, bannerAdUnitId);
}

// Reports Show at the call itself, whereas the full-screen formats report it from their displayed
// events.
void ADManager::ShowBanner() {
  sdk::Mediation().ShowBanner(bannerAdUnitId);
  AdEvent(GAAdAction::Show, GAAdType::Banner, bannerAdUnitId);
}

void ADManager::HideBanner() {
  sdk::Mediation().HideBanner(bannerAdUnitId);
}

void ADManager::OnBannerAdLoaded(const std::string& adUnitId, const sdk::AdInfo&) {
  const bool verified = engine::Prefs().HasKey("consentVerified");
  const bool enabled = Corvane::GdprConsentManager::enableGDPRConsent;
  if (engine::Debug::IsDebugBuild()) {
    engine::Debug::Log("AppLovin :: Banner Ad Loaded");
    engine::Debug::Log(
        fmt::format("AppLovin :: Banner Ad Loaded :: {} :: {}", TrueFalse(verified), TrueFalse(enabled)));
  }
  // Only one combination holds the banner back: consent enabled but not yet verified. The flag
  // below is set either way.
  if (verified || !enabled) ShowBanner();
  loadBannerAD = true;
  AdEvent(GAAdAction::Loaded, GAAdType::Banner, adUnitId);
}

// Only reports the failure; unlike the other two formats, no retry is scheduled here.
void ADManager::OnBannerAdLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error) {
  if (engine::Debug::IsDebugBuild())
    engine::Debug::Log("Banner Ad Load Failed : " + sdk::AdErrorCodeName(error.code));
  AdEvent(GAAdAction::FailedShow, GAAdType::Banner, adUnitId, error.code);
}

void ADManager::OnBannerAdClicked(const std::string& adUnitId, const sdk::AdInfo&) {
  AdEvent(GAAdAction::Clicked, GAAdType::Banner, adUnitId);
}

bool ADManager::IsInterstitialAvailable() {
  // Tested first, so too little played time also means that no load is started. With a delay of
  // 25, a total of 24.9 is refused and 25 goes on to the ready test.
  if (_gameplayDuration < static_cast<float>(InterstitialDelay)) return false;
  if (sdk::Mediation().IsInterstitialReady(interstitialAdUnitId)) return true;
  // A pending retry is left to its own delay. The answer is false even when a load starts here,
  // since the ad was not ready when asked.
  if (!IsInvoking(kLoadInterstitial)) LoadInterstitial();
  return false;
}

// Looks at readiness but not at played time, so a caller that wants the delay respected must ask
// IsInterstitialAvailable first. With no ad ready, nothing is shown and no callback runs.
ADManager& ADManager::ShowInterstitial() {
  sdk::AdMediation& ads = sdk::Mediation();
  if (ads.IsInterstitialReady(interstitialAdUnitId)) ads.ShowInterstitial(interstitialAdUnitId);
  return *this;
}

// One slot, not a list: a new callback replaces the former one. It is not cleared after use, so it
// also runs for later interstitials until replaced.
ADManager& ADManager::OnInterstitialDismissed(std::function<void(const std::string&)> callback) {
  OnInterstitialDismissedDelegate = std::move(callback);
  return *this;
}

ADManager& ADManager::OnInterstitialFailedToDisplay(std::function<void(const std::string&, int)> callback) {
  OnInterstitialFailedToDisplayDelegate = std::move(callback);
  return *this;
}

// Needs no played time, unlike the interstitial check.
bool ADManager::IsRewardedAvailable() {
  if (sdk::Mediation().IsRewardedAdReady(rewardedAdUnitId)) return true;
  if (!IsInvoking(kLoadRewarded)) LoadRewarded();
  return false;
}

ADManager& ADManager::ShowRewarded() {
  sdk::AdMediation& ads = sdk::Mediation();
  if (ads.IsRewardedAdReady(rewardedAdUnitId)) {
    // Adds the stretch played so far before the ad takes over; a reward later sets the total back
    // to zero.
    PauseGamePlayTimer();
    ads.ShowRewardedAd(rewardedAdUnitId);
  } else if (auto callback = OnRewardedAdNotAvailableDelegate) {
    callback();
  }
  return *this;
}

ADManager& ADManager::OnRewardedAdReceivedReward(
    std::function<void(const std::string&, const sdk::Reward&)> callback) {
  OnRewardedAdReceivedRewardDelegate = std::move(callback);
  return *this;
}

ADManager& ADManager::OnRewardedAdDismissed(std::function<void(const std::string&)> callback) {
  OnRewardedDismissedDelegate = std::move(callback);
  return *this;
}

ADManager& ADManager::OnRewardedAdFailedToDisplay(std::function<void(const std::string&, int)> callback) {
  OnRewardedFailedToDisplayDelegate = std::move(callback);
  return *this;
}

ADManager& ADManager::OnRewardedNotAvailable(std::function<void()> callback) {
  OnRewardedAdNotAvailableDelegate = std::move(callback);
  return *this;
}

void ADManager::BeginGamePlayTimer() {
  _startTime = EngineTime();
}

// Beginning at 10 and pausing at 25 adds 15. The start time is left as it was, so each pause needs
// its own begin: another pause at 30 would add 20, counting the first stretch again.
void ADManager::PauseGamePlayTimer() {
  _endTime = EngineTime();
  _gameplayDuration += _endTime - _startTime;
}

// Reports a request for each attempt, retries included.
void ADManager::LoadInterstitial() {
  sdk::Mediation().LoadInterstitial(interstitialAdUnitId);
  AdEvent(GAAdAction::Request, GAAdType::Interstitial, interstitialAdUnitId);
}

void ADManager::LoadRewarded() {
  sdk::Mediation().LoadRewardedAd(rewardedAdUnitId);
  AdEvent(GAAdAction::Request, GAAdType::RewardedVideo, rewardedAdUnitId);
}

void ADManager::OnInterstitialLoaded(const std::string& adUnitId, const sdk::AdInfo&) {
  // The next run of failures starts again from the shortest delay.
  interstitialRetryAttempt = 0;
  AdEvent(GAAdAction::Loaded, GAAdType::Interstitial, adUnitId);
}

void ADManager::OnInterstitialLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error) {
  // Counted before the delay is worked out, so the first failure after a success waits 2 and the
  // second 4.
  ++interstitialRetryAttempt;
  Invoke(kLoadInterstitial, RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
  AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, adUnitId, error.code);
}

void ADManager::OnInterstitialDisplayed(const std::string& adUnitId, const sdk::AdInfo&) {
  AdEvent(GAAdAction::Show, GAAdType::Interstitial, adUnitId);
}

void ADManager::OnInterstitialDisplayFailed(const std::string& adUnitId, const sdk::ErrorInfo& error,
                                            const sdk::AdInfo&) {
  // Each slot's callback runs from a copy: it may put another callback into its own slot.
  if (auto callback = OnInterstitialFailedToDisplayDelegate) callback(adUnitId, error.code);
  // Loads at once, without the retry delay, which is for failed loads. The played time is not
  // reset, so a failed display does not make the player earn the delay again.
  LoadInterstitial();
  AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, adUnitId, error.code);
}

void ADManager::OnInterstitialClicked(const std::string& adUnitId, const sdk::AdInfo&) {
  AdEvent(GAAdAction::Clicked, GAAdType::Interstitial, adUnitId);
}

void ADManager::OnInterstitialHidden(const std::string& adUnitId, const sdk::AdInfo&) {
  if (auto callback = OnInterstitialDismissedDelegate) callback(adUnitId);
  LoadInterstitial();
  // Cleared after the callback, so played time added inside it is dropped as well, and the next
  // interstitial needs the full delay.
  _gameplayDuration = 0.0f;
  _firstAdShown = true;
}

void ADManager::OnRewardedLoaded(const std::string& adUnitId, const sdk::AdInfo&) {
  rewardedRetryAttempt = 0;
  AdEvent(GAAdAction::Loaded, GAAdType::RewardedVideo, adUnitId);
}

void ADManager::OnRewardedLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error) {
  // Counts apart from the interstitial attempts, so trouble with one format does not lengthen the
  // waits of the other.
  ++rewardedRetryAttempt;
  Invoke(kLoadRewarded, RetryDelay(rewardedRetryAttempt), [this] { LoadRewarded(); });
  AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, adUnitId, error.code);
}

void ADManager::OnRewardedDisplayed(const std::string& adUnitId, const sdk::AdInfo&) {
  AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, adUnitId);
}

void ADManager::OnRewardedDisplayFailed(const std::string& adUnitId, const sdk::ErrorInfo& error,
                                        const sdk::AdInfo&) {
  if (auto callback = OnRewardedFailedToDisplayDelegate) callback(adUnitId, error.code);
  LoadRewarded();
  AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, adUnitId, error.code);
}

void ADManager::OnRewardedClicked(const std::string& adUnitId, const sdk::AdInfo&) {
  AdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, adUnitId);
}

// Loads the next ad on closing, whether or not a reward was given; rewards arrive only through
// OnRewardedReceivedReward.
void ADManager::OnRewardedHidden(const std::string& adUnitId, const sdk::AdInfo&) {
  if (auto callback = OnRewardedDismissedDelegate) callback(adUnitId);
  LoadRewarded();
}

void ADManager::OnRewardedReceivedReward(const std::string& adUnitId, const sdk::Reward& reward,
                                         const sdk::AdInfo&) {
  // A rewarded ad also restarts the wait for an interstitial: the total returns to 0 and a new
  // stretch begins now, so a pause 12 later adds 12. Both are set before the callback, which can
  // therefore begin or pause the timer without having its changes overwritten.
  _gameplayDuration = 0.0f;
  _startTime = EngineTime();
  if (auto callback = OnRewardedAdReceivedRewardDelegate) callback(adUnitId, reward);
  AdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, adUnitId);
}

}  // namespace Brenvik
