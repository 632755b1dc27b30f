#pragma once

#include <string>
#include <vector>

#include "sdk/FirebaseMessaging.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own messaging for the desktop: the first handler added brings the device token of
/// `content/services/messaging.json` after its delay, to every handler; recorded in
/// `services/messaging.jsonl` with the token as "set".
class DesktopFirebaseMessaging : public FirebaseMessaging, public StandIn {
 public:
  DesktopFirebaseMessaging() : StandIn("messaging") {}

  void AddTokenReceived(std::function<void(const std::string& token)> handler) override;

 private:
  std::vector<std::function<void(const std::string&)>> handlers_;
};

}  // namespace sdk
