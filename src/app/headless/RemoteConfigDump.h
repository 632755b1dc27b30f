#pragma once

#include "engine/Json.h"

namespace app::headless {

namespace state_dump {

/// The remote configuration in force: {"lastFetchStatus", "values": {key: text} of every key with its
/// active or default value, "interstitialDelay" (the ad manager's), "abGroup" (the A/B group name last
/// applied, or null)}; null while no app-platform controller runs.
engine::Json DumpRemoteConfig();

}  // namespace state_dump

}  // namespace app::headless
