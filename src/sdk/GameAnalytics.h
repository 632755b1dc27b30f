#pragma once

#include <memory>
#include <string_view>

namespace sdk {

/// What happened to an advertisement, as the analytics service names it.
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
/// The kind of advertisement.
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
/// Why no advertisement could be had.
enum class GAAdError { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

std::string_view GAAdActionName(GAAdAction action);
std::string_view GAAdTypeName(GAAdType type);
std::string_view GAAdErrorName(GAAdError error);

/// The analytics service as the services use it.
class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;

  /// One advertisement event: what happened, to which kind, through which ad SDK, at which placement.
  virtual void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                          std::string_view adPlacement) = 0;
  /// The same with the reason no advertisement could be had.
  virtual void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                          std::string_view adPlacement, GAAdError noAdReason) = 0;
};

/// The installed analytics service; a desktop stand-in until one is installed.
GameAnalytics& Analytics();
/// Installs `service`, taking ownership; nullptr installs a fresh desktop stand-in on the next Analytics().
void InstallAnalytics(std::unique_ptr<GameAnalytics> service);

}  // namespace sdk
