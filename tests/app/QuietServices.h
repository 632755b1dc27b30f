#pragma once

#include <string>
#include <vector>

/// Service overrides for tests of the game itself: the ad service is ready on the next frame, finds no
/// consent rules to apply (so no consent window covers the level) and fills no banner.
inline std::vector<std::string> QuietServices() {
  return {"ads.initializeSeconds=0", "ads.consentDialogState=doesNotApply", "ads.banner.fillRate=0"};
}
