/*
 * Collects the remote settings, the ad delay and the stored group name into one JSON object,
 * reading each from its owner at the time of the call.
 */
#include "app/headless/RemoteConfigDump.h"

#include "engine/Preferences.h"
#include "sdk/RemoteConfig.h"
#include "services/ADManager.h"
#include "services/FirebaseController.h"

namespace app::headless {

namespace state_dump {

engine::Json DumpRemoteConfig() {
  if (!FirebaseController::Instance) return nullptr;
  const sdk::RemoteConfig& remote = sdk::Remote();
  engine::Json values = engine::Json::object();
  // Values are written as text, whatever type they stand for.
  for (const std::string& key : remote.Keys()) values[key] = remote.GetValue(key).StringValue();
  const engine::Preferences& prefs = engine::Prefs();
  // HasKey keeps a group that was never stored (null) apart from one stored as empty text.
  return engine::Json{
      {"lastFetchStatus", sdk::LastFetchStatusName(remote.lastFetchStatus())},
      {"values", std::move(values)},
      {"interstitialDelay", Brenvik::ADManager::InterstitialDelay},
      {"abGroup",
       prefs.HasKey("dimension_name") ? engine::Json(prefs.GetString("dimension_name")) : engine::Json()}};
}

}  // namespace state_dump

}  // namespace app::headless
