#pragma once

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
};

}  // namespace sdk
