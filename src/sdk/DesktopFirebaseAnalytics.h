#pragma once

#include "sdk/FirebaseAnalytics.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own analytics of the app-platform service for the desktop: it sends nowhere and keeps every user
/// property and event in its record (`services/firebase-analytics.jsonl`).
class DesktopFirebaseAnalytics : public FirebaseAnalytics, public StandIn {
 public:
  DesktopFirebaseAnalytics() : StandIn("firebase-analytics") {}

  void SetUserProperty(std::string_view name, std::string_view property) override;
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;
};

}  // namespace sdk
