#pragma once

#include "sdk/Adjust.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own attribution service for the desktop: it sends nowhere and keeps every call in its record
/// (`services/adjust.jsonl`); the app token and the push token are written as "set".
class DesktopAdjust : public Adjust, public StandIn {
 public:
  DesktopAdjust() : StandIn("adjust") {}

  void start(const AdjustConfig& config) override;
  void setDeviceToken(std::string_view pushToken) override;
  bool isStarted() const override { return started_; }

 private:
  bool started_ = false;
};

}  // namespace sdk
