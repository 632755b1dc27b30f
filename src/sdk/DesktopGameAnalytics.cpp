/*
 * Holds the installed analytics service and turns each call on the desktop one into a named record
 * entry with JSON arguments. Analytics() and InstallAnalytics() work on one shared slot, which is
 * filled on demand. The enum name functions supply the texts for the arguments, and subscribing to
 * an ad mediation adds handlers that write paid impressions to the same record.
 */
#include "sdk/DesktopGameAnalytics.h"

#include <utility>

#include "sdk/AdMediation.h"

namespace sdk {
namespace {

// Returned by reference so that the getter and the installer change the same pointer. As a
// function-local static it is constructed on the first call, whatever the initialisation order of
// other files.
std::unique_ptr<GameAnalytics>& Installed() {
  static std::unique_ptr<GameAnalytics> service;
  return service;
}

// Shared by both NewAdEvent overloads, so their entries differ only in the added noAdReason.
engine::Json AdEventArgs(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                         std::string_view adPlacement) {
  return engine::Json{{"action", GAAdActionName(action)},
                      {"adType", GAAdTypeName(adType)},
                      {"adSdkName", adSdkName},
                      {"adPlacement", adPlacement}};
}

}  // namespace

std::string_view GAAdActionName(GAAdAction action) {
  // The enumerator's value is the index, so the names must stay in the order of the enum:
  // FailedShow is 2 and gives names[2]. A value beyond the last name would read past the array.
  constexpr std::string_view names[] = {"Clicked",        "Show",    "FailedShow",
                                        "RewardReceived", "Request", "Loaded"};
  return names[static_cast<int>(action)];
}

std::string_view GAAdTypeName(GAAdType type) {
  constexpr std::string_view names[] = {"Video",        "RewardedVideo", "Playable",
                                        "Interstitial", "OfferWall",     "Banner"};
  return names[static_cast<int>(type)];
}

std::string_view GAAdErrorName(GAAdError error) {
  // Positional like the tables above: Undefined is 0 and UnableToPrecache, the last of seven, is
  // 6.
  constexpr std::string_view names[] = {"Undefined",     "Unknown",        "Offline",         "NoFill",
                                        "InternalError", "InvalidRequest", "UnableToPrecache"};
  return names[static_cast<int>(error)];
}

std::string_view GAProgressionStatusName(GAProgressionStatus status) {
  constexpr std::string_view names[] = {"Start", "Complete", "Fail"};
  return names[static_cast<int>(status)];
}

GameAnalytics& Analytics() {
  std::unique_ptr<GameAnalytics>& service = Installed();
  // The slot is null before the first use and again after InstallAnalytics(nullptr); both cases
  // end in a new desktop service here.
  if (!service) service = std::make_unique<DesktopGameAnalytics>();
  return *service;
}

void InstallAnalytics(std::unique_ptr<GameAnalytics> service) {
  // The assignment destroys the previous service, so a reference kept from an earlier Analytics()
  // call dangles afterwards.
  Installed() = std::move(service);
}

void DesktopGameAnalytics::NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                                      std::string_view adPlacement) {
  Record("NewAdEvent", AdEventArgs(action, adType, adSdkName, adPlacement));
}

void DesktopGameAnalytics::NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                                      std::string_view adPlacement, GAAdError noAdReason) {
  engine::Json args = AdEventArgs(action, adType, adSdkName, adPlacement);
  args["noAdReason"] = GAAdErrorName(noAdReason);
  Record("NewAdEvent", std::move(args));
}

}  // namespace sdk

namespace sdk {

void DesktopGameAnalytics::SetEnabledVerboseLog(bool enabled) {
  Record("SetEnabledVerboseLog", engine::Json{{"enabled", enabled}});
}

void DesktopGameAnalytics::Initialize() {
  // Both keys pass through ServiceRecord::Secret before they reach the record; keep that step for
  // any credential added here.
  Record("Initialize", engine::Json{{"gameKey", ServiceRecord::Secret(SettingText("gameKey", ""))},
                                    {"secretKey", ServiceRecord::Secret(SettingText("secretKey", ""))}});
}

void DesktopGameAnalytics::SubscribeMaxImpressions(AdMediation& mediation) {
  Record("SubscribeMaxImpressions");
  const std::weak_ptr<const int> alive = alive_;
  // The six events take the same handler signature, so one loop over their addresses subscribes to
  // them all.
  for (auto* paid :
       {&mediation.OnInterstitialAdRevenuePaidEvent, &mediation.OnBannerAdRevenuePaidEvent,
        &mediation.OnRewardedAdRevenuePaidEvent, &mediation.OnCrossPromoAdRevenuePaidEvent,
        &mediation.OnMRecAdRevenuePaidEvent, &mediation.OnRewardedInterstitialAdRevenuePaidEvent}) {
    paid->Add(this, [this, alive](const std::string& adUnitId, const AdInfo& ad) {
      // This test must come before Record, which uses the captured raw pointer: the weak pointer
      // expires when this object, the owner of alive_, is destroyed.
      if (alive.expired()) return;
      Record("ImpressionMax", engine::Json{{"adUnitId", adUnitId},
                                           {"networkName", ad.networkName},
                                           {"format", ad.format},
                                           {"revenue", ad.revenue}});
    });
  }
}

void DesktopGameAnalytics::EndSession() {
  Record("EndSession");
}

void DesktopGameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view progression1,
                                               std::string_view progression2, std::string_view progression3,
                                               std::optional<int> score) {
  engine::Json args{{"status", GAProgressionStatusName(status)}, {"progression01", progression1}};
  // Empty parts are left out rather than recorded as empty texts: "world", "" and "boss" give
  // progression01 and progression03 without progression02. A score of 0 is still recorded, because
  // the test below asks whether a score is present, not for its value.
  if (!progression2.empty()) args["progression02"] = progression2;
  if (!progression3.empty()) args["progression03"] = progression3;
  if (score) args["score"] = *score;
  Record("NewProgressionEvent", std::move(args));
}

void DesktopGameAnalytics::SetCustomDimension01(std::string_view dimension) {
  Record("SetCustomDimension01", engine::Json{{"dimension", dimension}});
}

void DesktopGameAnalytics::NewDesignEvent(std::string_view eventName) {
  Record("NewDesignEvent", engine::Json{{"eventId", eventName}});
}

}  // namespace sdk
