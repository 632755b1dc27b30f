/*
 * Simulates an ad service: timed callbacks move ad slots from requested to loaded to shown, and
 * random draws against the settings decide fills and display failures. Public calls are recorded
 * first, then change the slots, and their outcomes go out through Notify together with the
 * matching event. Interstitial and rewarded ads share one load path and one show path, and both
 * compete for the single shown_ place, while banners live apart and reload themselves. Timers
 * carry a generation or serial number, so one that outlives its banner or showing does nothing.
 */
#include "sdk/DesktopAdMediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace sdk {
namespace {

using engine::Json;

// A reward amount from the settings file, held within an int: converting a larger number is undefined.
int RewardAmount(double amount) {
  // Both int limits are exact as doubles, so clamping loses nothing: 3e9 becomes 2147483647. A
  // fraction within the range is cut toward zero, so 2.9 gives 2.
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(amount, kLowest, kHighest));
}

ConsentDialogState DialogState(const std::string& text) {
  if (text == "applies") return ConsentDialogState::Applies;
  if (text == "doesNotApply") return ConsentDialogState::DoesNotApply;
  // Unrecognised text is logged and then treated as unknown, so a typing mistake in the settings
  // does not stop initialisation.
  if (text != "unknown") {
    engine::Debug::LogError(fmt::format(
        "services/ads.json: consentDialogState '{}' is not unknown, applies or doesNotApply; unknown is used",
        text));
  }
  return ConsentDialogState::Unknown;
}

const char* DialogStateName(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Applies:
      return "applies";
    case ConsentDialogState::DoesNotApply:
      return "doesNotApply";
    case ConsentDialogState::Unknown:
      break;
  }
  return "unknown";
}

const char* PositionName(BannerPosition position) {
  return position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

const char* FormatOf(const char* kind) {
  // The view makes the comparisons below look at the characters; comparing the raw pointers would
  // compare addresses.
  const std::string_view k = kind;
  if (k == "banner") return "BANNER";
  if (k == "interstitial") return "INTER";
  return "REWARDED";
}

double Now() {
  // Unscaled time keeps an ad's end in real seconds even when the game slows or pauses its own
  // time.
  return engine::Runtime::Current().Clock().unscaledTime;
}

}  // namespace

DesktopAdMediation* DesktopMediation() {
  return dynamic_cast<DesktopAdMediation*>(InstalledMediation());
}

DesktopAdMediation::DesktopAdMediation() : StandIn("ads") {}

const char* DesktopAdMediation::KindName(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "banner";
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Rewarded:
      return "rewarded";
  }
  return "banner";
}

Json DesktopAdMediation::Describe(const AdInfo& ad) {
  return Json{{"adUnitId", ad.adUnitIdentifier},
              {"format", ad.format},
              {"networkName", ad.networkName},
              {"creativeId", ad.creativeIdentifier},
              {"revenue", ad.revenue}};
}

Json DesktopAdMediation::Describe(const ErrorInfo& error) {
  return Json{{"code", error.code}, {"message", error.message}};
}

void DesktopAdMediation::SetSdkKey(std::string_view sdkKey) {
  sdkKey_ = std::string(sdkKey);
  Record("SetSdkKey", Json{{"sdkKey", ServiceRecord::Secret(sdkKey)}});
}

void DesktopAdMediation::InitializeSdk() {
  Record("InitializeSdk", Json{{"sdkKey", ServiceRecord::Secret(sdkKey_)}});
  // A repeated call is already in the record by now, but it starts no second timer and raises no
  // second event.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  // The consent state is read at the call and copied into the callback, so the recorded event and
  // the one listeners get agree.
  SdkConfiguration configuration{DialogState(SettingText("consentDialogState", "unknown"))};
  Notify(Setting("initializeSeconds", 1.0), "OnSdkInitializedEvent",
         Json{{"consentDialogState", DialogStateName(configuration.consentDialogState)}},
         [this, configuration] {
           // Both flags change before the event, so a listener that asks IsInitialized gets true.
           initializing_ = false;
           initialized_ = true;
           OnSdkInitializedEvent.Invoke(configuration);
         });
}

void DesktopAdMediation::SetHasUserConsent(bool hasUserConsent) {
  hasUserConsent_ = hasUserConsent;
  Record("SetHasUserConsent", Json{{"hasUserConsent", hasUserConsent}});
}

void DesktopAdMediation::SetIsAgeRestrictedUser(bool isAgeRestrictedUser) {
  ageRestricted_ = isAgeRestrictedUser;
  Record("SetIsAgeRestrictedUser", Json{{"isAgeRestrictedUser", isAgeRestrictedUser}});
}

bool DesktopAdMediation::NetworkReachable() const {
  // Both conditions must hold: the setting can take a connected device offline, but it cannot
  // bring a disconnected one online.
  return SettingFlag("network", true) &&
         engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

std::optional<ErrorInfo> DesktopAdMediation::LoadOutcome(Kind kind) const {
  const std::string k = KindName(kind);
  auto fail = [](int code) { return ErrorInfo{code, AdErrorCodeName(code)}; };
  // The checks run from the strongest cause down: no network hides a forced error, and a forced
  // error skips the random draw.
  if (!NetworkReachable()) return fail(AdErrorCode::NoNetwork);
  if (const int forced = static_cast<int>(Setting(k + ".loadErrorCode", 0)); forced != 0) return fail(forced);
  // With a fillRate of 0.25, a draw of 0.1 fills the request, while 0.25 or more gives NoFill.
  if (engine::Random::Value() >= static_cast<float>(Setting(k + ".fillRate", 1.0)))
    return fail(AdErrorCode::NoFill);
  return std::nullopt;
}

AdInfo DesktopAdMediation::NewCreative(Kind kind, const std::string& adUnitId) {
  const std::string k = KindName(kind);
  // The creative counter is shared by the three kinds, so a first banner and then an interstitial
  // get banner-0001 and interstitial-0002. The padding is a minimum width; number 10000 is written
  // in full.
  return AdInfo{adUnitId, FormatOf(KindName(kind)), SettingText("networkName", "Desktop"),
                fmt::format("{}-{:04}", k, nextCreative_++), Setting(k + ".revenue", 0.0)};
}

void DesktopAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Record("CreateBanner", Json{{"adUnitId", adUnitId}, {"position", PositionName(position)}});
  BannerSlot& slot = banners_[adUnitId];
  // The old generation is read before the slot is reset, because the reset would put it back to 0.
  // Creating the same banner twice gives generations 1 and 2, and the first one's timer then finds
  // 2 and stops.
  const int generation = slot.generation + 1;
  // A re-created banner starts hidden, with no creative and the default background, so ShowBanner
  // and SetBannerBackgroundColor have to follow CreateBanner.
  slot = BannerSlot{};
  slot.position = position;
  slot.generation = generation;
  After(Setting("banner.latencySeconds", 1.0),
        [this, adUnitId, generation] { LoadBanner(adUnitId, generation); });
}

// Runs one load and then schedules the next, whether or not it was filled, so the chain lasts as
// long as its generation is current. Hiding the banner does not stop it. With the default
// settings, loads fall about 1, 31 and 61 seconds after creation.
void DesktopAdMediation::LoadBanner(const std::string& adUnitId, int generation) {
  auto found = banners_.find(adUnitId);
  if (found == banners_.end() || found->second.generation != generation) return;
  BannerSlot& slot = found->second;
  const double refresh = Setting("banner.refreshSeconds", 30.0);
  if (std::optional<ErrorInfo> error = LoadOutcome(Kind::Banner)) {
    // A failed refresh leaves the slot alone: an earlier creative stays visible and is not paid
    // for again.
    Notify(0.0, "OnBannerAdLoadFailedEvent", Json{{"adUnitId", adUnitId}, {"error", Describe(*error)}},
           [this, adUnitId, e = *error] { OnBannerAdLoadFailedEvent.Invoke(adUnitId, e); });
  } else {
    slot.loaded = NewCreative(Kind::Banner, adUnitId);
    // A new creative is a new impression, so the paid mark of the previous one must go before
    // PayBanner is called.
    slot.paid = false;
    const AdInfo ad = *slot.loaded;
    Notify(0.0, "OnBannerAdLoadedEvent", Describe(ad),
           [this, adUnitId, ad] { OnBannerAdLoadedEvent.Invoke(adUnitId, ad); });
    // A banner shown before its creative arrived, or still shown at a refresh, is paid here;
    // otherwise payment waits for ShowBanner.
    if (slot.shown) PayBanner(adUnitId, slot);
  }
  After(refresh, [this, adUnitId, generation] { LoadBanner(adUnitId, generation); });
}

// Reports revenue once per creative. The caller makes sure the banner is shown; LoadBanner and
// ShowBanner both call this, so whichever comes last triggers the payment. Hiding and showing the
// same creative again pays nothing more.
void DesktopAdMediation::PayBanner(const std::string& adUnitId, BannerSlot& slot) {
  if (slot.paid || !slot.loaded) return;
  slot.paid = true;
  const AdInfo ad = *slot.loaded;
  Notify(0.0, "OnBannerAdRevenuePaidEvent", Describe(ad),
         [this, adUnitId, ad] { OnBannerAdRevenuePaidEvent.Invoke(adUnitId, ad); });
}

void DesktopAdMediation::SetBannerExtraParameter(const std::string& adUnitId, std::string_view name,
                                                 std::string_view value) {
  // The parameter goes to the record only; no slot changes.
  Record("SetBannerExtraParameter", Json{{"adUnitId", adUnitId}, {"name", name}, {"value", value}});
}

void DesktopAdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  Record("SetBannerBackgroundColor",
         Json{{"adUnitId", adUnitId},
              {"color", Json::array({engine::JsonFloat(color.x), engine::JsonFloat(color.y),
                                     engine::JsonFloat(color.z), engine::JsonFloat(color.w)})}});
  // The lookup does not insert, so colouring an unknown ad unit leaves no empty banner behind for
  // MediationDebuggerLines to list.
  if (auto found = banners_.find(adUnitId); found != banners_.end()) found->second.backgroundColor = color;
}

void DesktopAdMediation::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner", Json{{"adUnitId", adUnitId}});
  auto found = banners_.find(adUnitId);
  if (found == banners_.end()) return;
  // This may come before the load finishes; the flag stays set and LoadBanner then pays on
  // arrival.
  found->second.shown = true;
  PayBanner(adUnitId, found->second);
}

void DesktopAdMediation::HideBanner(const std::string& adUnitId) {
  Record("HideBanner", Json{{"adUnitId", adUnitId}});
  if (auto found = banners_.find(adUnitId); found != banners_.end()) found->second.shown = false;
}

void DesktopAdMediation::LoadInterstitial(const std::string& adUnitId) {
  Record("LoadInterstitial", Json{{"adUnitId", adUnitId}});
  LoadFullScreen(Kind::Interstitial, adUnitId);
}

bool DesktopAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
  const auto found = interstitials_.find(adUnitId);
  return found != interstitials_.end() && found->second.ready.has_value();
}

void DesktopAdMediation::ShowInterstitial(const std::string& adUnitId) {
  Record("ShowInterstitial", Json{{"adUnitId", adUnitId}});
  ShowFullScreen(Kind::Interstitial, adUnitId);
}

void DesktopAdMediation::LoadRewardedAd(const std::string& adUnitId) {
  Record("LoadRewardedAd", Json{{"adUnitId", adUnitId}});
  LoadFullScreen(Kind::Rewarded, adUnitId);
}

bool DesktopAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  const auto found = rewarded_.find(adUnitId);
  return found != rewarded_.end() && found->second.ready.has_value();
}

void DesktopAdMediation::ShowRewardedAd(const std::string& adUnitId) {
  Record("ShowRewardedAd", Json{{"adUnitId", adUnitId}});
  ShowFullScreen(Kind::Rewarded, adUnitId);
}

void DesktopAdMediation::LoadFullScreen(Kind kind, const std::string& adUnitId) {
  FullScreenSlot& slot = (kind == Kind::Interstitial ? interstitials_ : rewarded_)[adUnitId];
  // One load at a time per ad unit, and none while an advertisement waits to be shown.
  if (slot.loading || slot.ready) return;
  slot.loading = true;
  const std::string k = KindName(kind);
  // The callback keeps the kind and the ad unit and finds the slot again when it runs.
  After(Setting(k + ".latencySeconds", 1.0), [this, kind, adUnitId] {
    FullScreenSlot& done = (kind == Kind::Interstitial ? interstitials_ : rewarded_)[adUnitId];
    // Cleared on both outcomes. Left set after a failure, it would make the guard above turn away
    // every later load of this ad unit.
    done.loading = false;
    const bool inter = kind == Kind::Interstitial;
    if (std::optional<ErrorInfo> error = LoadOutcome(kind)) {
      Notify(0.0, inter ? "OnInterstitialLoadFailedEvent" : "OnRewardedAdLoadFailedEvent",
             Json{{"adUnitId", adUnitId}, {"error", Describe(*error)}}, [this, inter, adUnitId, e = *error] {
               (inter ? OnInterstitialLoadFailedEvent : OnRewardedAdLoadFailedEvent).Invoke(adUnitId, e);
             });
      return;
    }
    // Stored before the loaded event, so a listener finds the ad ready and can show it at once.
    done.ready = NewCreative(kind, adUnitId);
    Notify(0.0, inter ? "OnInterstitialLoadedEvent" : "OnRewardedAdLoadedEvent", Describe(*done.ready),
           [this, inter, adUnitId, ad = *done.ready] {
             (inter ? OnInterstitialLoadedEvent : OnRewardedAdLoadedEvent).Invoke(adUnitId, ad);
           });
  });
}

// Takes the ready ad out of its slot, puts it on screen and starts its end timer, or reports why
// it could not. Each call ends in either a displayed or a failed-to-display notification.
void DesktopAdMediation::ShowFullScreen(Kind kind, const std::string& adUnitId) {
  const bool inter = kind == Kind::Interstitial;
  const std::string k = KindName(kind);
  FullScreenSlot& slot = (inter ? interstitials_ : rewarded_)[adUnitId];
  // The references captured here are used only during this call; the inner callback takes copies,
  // since it may outlive the call.
  auto failDisplay = [&](ErrorInfo error, AdInfo ad) {
    Notify(0.0, inter ? "OnInterstitialAdFailedToDisplayEvent" : "OnRewardedAdFailedToDisplayEvent",
           Json{{"adUnitId", adUnitId}, {"error", Describe(error)}}, [this, inter, adUnitId, error, ad] {
             (inter ? OnInterstitialAdFailedToDisplayEvent : OnRewardedAdFailedToDisplayEvent)
                 .Invoke(adUnitId, error, ad);
           });
  };
  if (!slot.ready || shown_) {
    // An ad already on screen takes precedence over a missing one in the error code. In that case
    // a ready ad stays in its slot for a later attempt.
    const int code = shown_ ? AdErrorCode::FullscreenAdAlreadyShowing : AdErrorCode::FullscreenAdNotReady;
    failDisplay(ErrorInfo{code, AdErrorCodeName(code)}, AdInfo{adUnitId, FormatOf(k.c_str()), "", "", 0.0});
    return;
  }
  const AdInfo ad = *slot.ready;
  // The ad is used up before the failure draw, so a failed display also needs a fresh load.
  slot.ready.reset();
  // With a rate of 0.25, a draw of 0.1 fails and a draw of 0.25 displays.
  if (engine::Random::Value() < static_cast<float>(Setting(k + ".displayFailureRate", 0.0))) {
    const int code = static_cast<int>(Setting(k + ".displayErrorCode", AdErrorCode::AdDisplayFailed));
    failDisplay(ErrorInfo{code, AdErrorCodeName(code)}, ad);
    return;
  }
  // The end time stored here serves RemainingSeconds; the timer below is what actually ends the
  // ad.
  shown_ = ShownAd{k, adUnitId, Now() + Setting(k + ".durationSeconds", 5.0),
                   SettingFlag(k + ".closeControl", true)};
  shownInfo_ = ad;
  // If showing 1 is closed early and showing 2 starts, the timer of 1 still fires but finds serial
  // 2 and leaves the new ad running.
  const int serial = ++shownSerial_;
  Notify(0.0, inter ? "OnInterstitialDisplayedEvent" : "OnRewardedAdDisplayedEvent", Describe(ad),
         [this, inter, adUnitId, ad] {
           (inter ? OnInterstitialDisplayedEvent : OnRewardedAdDisplayedEvent).Invoke(adUnitId, ad);
         });
  Notify(0.0, inter ? "OnInterstitialAdRevenuePaidEvent" : "OnRewardedAdRevenuePaidEvent", Describe(ad),
         [this, inter, adUnitId, ad] {
           (inter ? OnInterstitialAdRevenuePaidEvent : OnRewardedAdRevenuePaidEvent).Invoke(adUnitId, ad);
         });
  After(Setting(k + ".durationSeconds", 5.0), [this, serial, inter] {
    // Only running to the end passes true here, and only for a rewarded ad.
    if (shown_ && shownSerial_ == serial) EndShown(!inter);
  });
}

// Needs an ad on screen: it reads shown_ and shownInfo_ without a check, so callers test shown_
// first. The two are set and cleared together.
void DesktopAdMediation::EndShown(bool grantReward) {
  const ShownAd ended = *shown_;
  const AdInfo ad = *shownInfo_;
  // The copies above outlive this reset. Clearing the screen before the notifications lets a
  // listener of the hidden event show the next ad without getting FullscreenAdAlreadyShowing.
  shown_.reset();
  shownInfo_.reset();
  const std::string& unit = ended.adUnitId;
  if (ended.kind == "interstitial") {
    Notify(0.0, "OnInterstitialHiddenEvent", Describe(ad),
           [this, unit, ad] { OnInterstitialHiddenEvent.Invoke(unit, ad); });
    return;
  }
  // The reward is notified before the hidden event, so a game that resumes on hidden has the grant
  // first.
  if (grantReward) {
    const Reward reward{SettingText("rewarded.reward.label", "reward"),
                        RewardAmount(Setting("rewarded.reward.amount", 1))};
    Notify(0.0, "OnRewardedAdReceivedRewardEvent",
           Json{{"adUnitId", unit}, {"label", reward.label}, {"amount", reward.amount}},
           [this, unit, reward, ad] { OnRewardedAdReceivedRewardEvent.Invoke(unit, reward, ad); });
  }
  Notify(0.0, "OnRewardedAdHiddenEvent", Describe(ad),
         [this, unit, ad] { OnRewardedAdHiddenEvent.Invoke(unit, ad); });
}

double DesktopAdMediation::RemainingSeconds() const {
  // Held at 0 because the clock can pass endsAt before the timer runs: an end at 12.0 read at 12.1
  // gives 0, not -0.1.
  return shown_ ? std::max(0.0, shown_->endsAt - Now()) : 0.0;
}

bool DesktopAdMediation::CloseShownAd() {
  if (!shown_ || !shown_->closeControl) return false;
  // Recorded before EndShown, which clears the data read here. A 5 second ad opened at 10.0 and
  // closed at 12.0 records 3 seconds remaining.
  Record("CloseAd", Json{{"adUnitId", shown_->adUnitId}, {"remainingSeconds", RemainingSeconds()}});
  EndShown(false);
  return true;
}

// A click leaves the ad on screen and its timer running, and it works with or without a close
// control.
void DesktopAdMediation::ClickShownAd() {
  if (!shown_) return;
  const std::string unit = shown_->adUnitId;
  const AdInfo ad = *shownInfo_;
  const bool inter = shown_->kind == "interstitial";
  Record("ClickAd", Json{{"adUnitId", unit}});
  Notify(0.0, inter ? "OnInterstitialClickedEvent" : "OnRewardedAdClickedEvent", Describe(ad),
         [this, inter, unit, ad] {
           (inter ? OnInterstitialClickedEvent : OnRewardedAdClickedEvent).Invoke(unit, ad);
         });
}

std::optional<DesktopAdMediation::VisibleBanner> DesktopAdMediation::Banner() const {
  // The map is sorted by ad unit, so with several banners shown and loaded, the first in that
  // order is the visible one.
  for (const auto& [unit, slot] : banners_) {
    if (slot.shown && slot.loaded) return VisibleBanner{unit, slot.position, slot.backgroundColor};
  }
  return std::nullopt;
}

void DesktopAdMediation::ClickBanner() {
  const std::optional<VisibleBanner> banner = Banner();
  if (!banner) return;
  const std::string unit = banner->adUnitId;
  // Banner() returned this unit, so its slot exists and holds a creative.
  const AdInfo ad = *banners_.at(unit).loaded;
  Record("ClickBanner", Json{{"adUnitId", unit}});
  Notify(0.0, "OnBannerAdClickedEvent", Describe(ad),
         [this, unit, ad] { OnBannerAdClickedEvent.Invoke(unit, ad); });
}

void DesktopAdMediation::ShowMediationDebugger() {
  Record("ShowMediationDebugger");
  debuggerOpen_ = true;
}

void DesktopAdMediation::CloseMediationDebugger() {
  if (!debuggerOpen_) return;
  Record("CloseMediationDebugger");
  debuggerOpen_ = false;
}

std::vector<std::string> DesktopAdMediation::MediationDebuggerLines() const {
  std::vector<std::string> lines;
  // Tells only whether a key is present, never the key itself.
  lines.push_back(fmt::format("SDK key: {}", sdkKey_.empty() ? "missing" : "set"));
  lines.push_back(fmt::format("Initialised: {}", initialized_ ? "yes" : (initializing_ ? "starting" : "no")));
  lines.push_back(fmt::format("Network: {}", NetworkReachable() ? "reachable" : "not reachable"));
  lines.push_back(fmt::format("User consent: {}   Age restricted: {}", hasUserConsent_ ? "yes" : "no",
                              ageRestricted_ ? "yes" : "no"));
  for (const auto& [unit, slot] : banners_) {
    // A banner slot keeps no failure state, so one whose loads have all failed still reads as
    // loading.
    lines.push_back(fmt::format("Banner {}: {}{}", unit, slot.loaded ? "loaded" : "loading",
                                slot.shown ? ", shown" : ""));
  }
  for (const auto& [unit, slot] : interstitials_) {
    lines.push_back(
        fmt::format("Interstitial {}: {}", unit, slot.ready ? "ready" : (slot.loading ? "loading" : "idle")));
  }
  for (const auto& [unit, slot] : rewarded_) {
    lines.push_back(
        fmt::format("Rewarded {}: {}", unit, slot.ready ? "ready" : (slot.loading ? "loading" : "idle")));
  }
  return lines;
}

}  // namespace sdk
