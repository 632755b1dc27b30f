#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdMediation.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own ad mediation service for the desktop, driven by `content/services/ads.json`: initialisation after
/// `initializeSeconds` with the configured consent dialog state; loads that answer after the kind's
/// `latencySeconds`, filled at its `fillRate`, failing with -1009 whenever the network is off (the setting
/// `network` or the device's reachability) and with the kind's `loadErrorCode` when that is not 0; displays
/// that fail at `displayFailureRate` with `displayErrorCode`; shown advertisements that end after
/// `durationSeconds` (a rewarded one grants its `reward` then), with a close control where `closeControl`
/// says so; banners refreshed every `refreshSeconds`; a paid impression for every advertisement shown.
class DesktopAdMediation : public AdMediation, public StandIn {
 public:
  /// The full-screen advertisement on screen.
  struct ShownAd {
    std::string kind;  // "interstitial" or "rewarded"
    std::string adUnitId;
    double endsAt;  // engine clock, real seconds
    bool closeControl;
  };

  DesktopAdMediation();

  void SetSdkKey(std::string_view sdkKey) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void SetHasUserConsent(bool hasUserConsent) override;
  void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) override;

  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnitId, std::string_view name,
                               std::string_view value) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;

  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  void ShowMediationDebugger() override;

  // What the screen shows, for the front end and the state dump.

  /// The full-screen advertisement on screen, if any.
  const std::optional<ShownAd>& Shown() const { return shown_; }
  /// Seconds until the advertisement on screen ends by itself; 0 without one.
  double RemainingSeconds() const;
  /// The player's close control: ends the advertisement on screen when its kind has one (a rewarded one
  /// closed early grants nothing). False when there is nothing to close.
  bool CloseShownAd();
  /// The player presses the advertisement on screen.
  void ClickShownAd();
  /// The banner on screen (created, shown and loaded), if any: its ad unit and background colour.
  struct VisibleBanner {
    std::string adUnitId;
    BannerPosition position;
    engine::Color backgroundColor;
  };
  std::optional<VisibleBanner> Banner() const;
  /// The player presses the banner.
  void ClickBanner();
  bool MediationDebuggerOpen() const { return debuggerOpen_; }
  void CloseMediationDebugger();
  /// The lines the mediation debugger lists: the SDK, its consent flags and every ad unit's state.
  std::vector<std::string> MediationDebuggerLines() const;
  bool HasUserConsent() const { return hasUserConsent_; }

 private:
  struct BannerSlot {
    BannerPosition position = BannerPosition::BottomCenter;
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool shown = false;
    bool paid = false;  // the loaded creative's impression has been reported
    std::optional<AdInfo> loaded;
    int generation = 0;  // a re-created banner ends the timers of the one before
  };
  struct FullScreenSlot {
    bool loading = false;
    std::optional<AdInfo> ready;
  };
  enum class Kind { Banner, Interstitial, Rewarded };

  bool NetworkReachable() const;
  /// The outcome of a load of `kind`: an advertisement, or the error it fails with.
  std::optional<ErrorInfo> LoadOutcome(Kind kind) const;
  AdInfo NewCreative(Kind kind, const std::string& adUnitId);
  void LoadBanner(const std::string& adUnitId, int generation);
  void PayBanner(const std::string& adUnitId, BannerSlot& slot);
  void LoadFullScreen(Kind kind, const std::string& adUnitId);
  void ShowFullScreen(Kind kind, const std::string& adUnitId);
  void EndShown(bool grantReward);
  static const char* KindName(Kind kind);
  static engine::Json Describe(const AdInfo& ad);
  static engine::Json Describe(const ErrorInfo& error);

  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool hasUserConsent_ = false;
  bool ageRestricted_ = false;
  bool debuggerOpen_ = false;
  std::map<std::string, BannerSlot> banners_;
  std::map<std::string, FullScreenSlot> interstitials_;
  std::map<std::string, FullScreenSlot> rewarded_;
  std::optional<ShownAd> shown_;
  std::optional<AdInfo> shownInfo_;
  int shownSerial_ = 0;  // tells the end timer of one showing from the next
  int nextCreative_ = 1;
};

/// The installed service as the desktop stand-in, or nullptr when none or another implementation is
/// installed.
DesktopAdMediation* DesktopMediation();

}  // namespace sdk
