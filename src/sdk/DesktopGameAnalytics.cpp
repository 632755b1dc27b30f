#include "sdk/DesktopGameAnalytics.h"

#include <utility>

namespace sdk {
namespace {

std::unique_ptr<GameAnalytics>& Installed() {
  static std::unique_ptr<GameAnalytics> service;
  return service;
}

engine::Json AdEventArgs(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                         std::string_view adPlacement) {
  return engine::Json{{"action", GAAdActionName(action)},
                      {"adType", GAAdTypeName(adType)},
                      {"adSdkName", adSdkName},
                      {"adPlacement", adPlacement}};
}

}  // namespace

std::string_view GAAdActionName(GAAdAction action) {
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
  constexpr std::string_view names[] = {"Undefined",     "Unknown",        "Offline",         "NoFill",
                                        "InternalError", "InvalidRequest", "UnableToPrecache"};
  return names[static_cast<int>(error)];
}

GameAnalytics& Analytics() {
  std::unique_ptr<GameAnalytics>& service = Installed();
  if (!service) service = std::make_unique<DesktopGameAnalytics>();
  return *service;
}

void InstallAnalytics(std::unique_ptr<GameAnalytics> service) {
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
