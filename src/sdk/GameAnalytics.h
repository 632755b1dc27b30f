#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace sdk {

class AdMediation;

/// What happened to an advertisement, as the analytics service names it.
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
/// The kind of advertisement.
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
/// Why no advertisement could be had.
enum class GAAdError { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

std::string_view GAAdActionName(GAAdAction action);
std::string_view GAAdTypeName(GAAdType type);
std::string_view GAAdErrorName(GAAdError error);

/// Where a progression event stands in the level.
enum class GAProgressionStatus { Start, Complete, Fail };
/// "Start", "Complete" or "Fail".
std::string_view GAProgressionStatusName(GAProgressionStatus status);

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

  /// Writes the service's own diagnostic lines, or stops writing them.
  virtual void SetEnabledVerboseLog(bool enabled) = 0;
  /// Starts the service and its session.
  virtual void Initialize() = 0;
  /// Reports every paid impression of `mediation` as an impression event of the service.
  virtual void SubscribeMaxImpressions(AdMediation& mediation) = 0;
  /// Ends the current session.
  virtual void EndSession() = 0;
  /// One progression event with one to three parts (empty parts after the first are absent) and a score.
  virtual void NewProgressionEvent(GAProgressionStatus status, std::string_view progression1,
                                   std::string_view progression2 = {}, std::string_view progression3 = {},
                                   std::optional<int> score = std::nullopt) = 0;
  /// Sets custom dimension 01, sent with the events that follow.
  virtual void SetCustomDimension01(std::string_view dimension) = 0;
  /// One design event.
  virtual void NewDesignEvent(std::string_view eventName) = 0;
};

/// The installed analytics service; a desktop stand-in until one is installed.
GameAnalytics& Analytics();
/// Installs `service`, taking ownership; nullptr installs a fresh desktop stand-in on the next Analytics().
void InstallAnalytics(std::unique_ptr<GameAnalytics> service);

}  // namespace sdk
