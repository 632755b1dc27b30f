#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Material.h"

namespace sdk {

/// Whether the service found data-protection consent rules to apply to the player.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

/// What the service reports with its initialisation.
struct SdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

/// The service's error codes for loads and displays.
namespace AdErrorCode {
inline constexpr int Unspecified = -1;
inline constexpr int NoFill = 204;
inline constexpr int NoNetwork = -1009;
inline constexpr int AdLoadFailed = -5001;
inline constexpr int AdDisplayFailed = -4205;
inline constexpr int FullscreenAdAlreadyShowing = -23;
inline constexpr int FullscreenAdNotReady = -24;
}  // namespace AdErrorCode

/// The code's name in the service's list of error codes ("NoFill"), or the number as text when it has none.
std::string AdErrorCodeName(int code);

/// A failed load or display: the service's error code and its message.
struct ErrorInfo {
  int code = AdErrorCode::Unspecified;
  std::string message;
};

/// What a rewarded advertisement grants.
struct Reward {
  std::string label;
  int amount = 0;
};

/// One advertisement as the service describes it in its notifications and paid-impression reports.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;  // "BANNER", "INTER", "REWARDED", "XPROMO", "MREC", "REWARDED_INTER"
  std::string networkName;
  std::string creativeIdentifier;
  double revenue = 0.0;  // US dollars; -1 when the service cannot tell
};

/// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

/// The ad mediation service: set-up and consent flags, a banner, an interstitial and a rewarded
/// advertisement per ad unit, the mediation debugger, and the notifications of all of them. Every
/// notification arrives on the main thread on a frame after the call that caused it.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(std::string_view sdkKey) = 0;
  /// Starts the service; OnSdkInitializedEvent follows once it is ready.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetHasUserConsent(bool hasUserConsent) = 0;
  virtual void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) = 0;

  /// Creates the banner of an ad unit, hidden; the service loads and refreshes it by itself.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, std::string_view name,
                                       std::string_view value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  /// Opens the service's screen of its networks, ad units and consent flags.
  virtual void ShowMediationDebugger() = 0;

  engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;

  engine::Event<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
  engine::Event<const std::string&, const ErrorInfo&> OnBannerAdLoadFailedEvent;
  engine::Event<const std::string&, const AdInfo&> OnBannerAdClickedEvent;

  engine::Event<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
  engine::Event<const std::string&, const ErrorInfo&> OnInterstitialLoadFailedEvent;
  engine::Event<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
  engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
  engine::Event<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
  engine::Event<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;

  engine::Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
  engine::Event<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailedEvent;
  engine::Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
  engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
  engine::Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
  engine::Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
  engine::Event<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;

  /// Paid impressions, one notification per kind of advertisement.
  engine::Event<const std::string&, const AdInfo&> OnInterstitialAdRevenuePaidEvent;
  engine::Event<const std::string&, const AdInfo&> OnBannerAdRevenuePaidEvent;
  engine::Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;
  engine::Event<const std::string&, const AdInfo&> OnCrossPromoAdRevenuePaidEvent;
  engine::Event<const std::string&, const AdInfo&> OnMRecAdRevenuePaidEvent;
  engine::Event<const std::string&, const AdInfo&> OnRewardedInterstitialAdRevenuePaidEvent;
};

/// The installed ad mediation service; a desktop stand-in on the current settings until one is installed.
AdMediation& Mediation();
/// The installed service, or nullptr while none has been made yet; asks nothing of it.
AdMediation* InstalledMediation();
/// Installs `service`, taking ownership; nullptr installs a fresh desktop stand-in on the next Mediation().
void InstallMediation(std::unique_ptr<AdMediation> service);

}  // namespace sdk
