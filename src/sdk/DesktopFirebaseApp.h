#pragma once

#include "sdk/FirebaseApp.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own app-platform set-up for the desktop: answers the dependency check with the status and after the
/// delay of `content/services/firebase.json`, and records each check (`services/firebase.jsonl`).
class DesktopFirebaseApp : public FirebaseApp, public StandIn {
 public:
  DesktopFirebaseApp() : StandIn("firebase") {}

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
};

}  // namespace sdk
