#pragma once

#include <memory>

#include "sdk/GameAnalytics.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own analytics service for the desktop: it sends nowhere and keeps every event in its record
/// (`services/analytics.jsonl`), driven by `content/services/analytics.json`.
class DesktopGameAnalytics : public GameAnalytics, public StandIn {
 public:
  DesktopGameAnalytics() : StandIn("analytics") {}

  void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                  std::string_view adPlacement) override;
  void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                  std::string_view adPlacement, GAAdError noAdReason) override;

  void SetEnabledVerboseLog(bool enabled) override;
  void Initialize() override;
  void SubscribeMaxImpressions(AdMediation& mediation) override;
  void EndSession() override;
  void NewProgressionEvent(GAProgressionStatus status, std::string_view progression1,
                           std::string_view progression2, std::string_view progression3,
                           std::optional<int> score) override;
  void SetCustomDimension01(std::string_view dimension) override;
  void NewDesignEvent(std::string_view eventName) override;

 private:
  // Lets the impression handlers on the ad service outlive this stand-in harmlessly.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace sdk
