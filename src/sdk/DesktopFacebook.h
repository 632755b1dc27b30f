#pragma once

#include "sdk/Facebook.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own social SDK for the desktop: it initialises after the delay of `content/services/facebook.json`
/// and keeps every call in its record (`services/facebook.jsonl`).
class DesktopFacebook : public Facebook, public StandIn {
 public:
  DesktopFacebook() : StandIn("facebook") {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
  void ActivateApp() override;

 private:
  bool initialized_ = false;
  bool initializing_ = false;
};

}  // namespace sdk
