/*
 * Brings up the platform service through a chain of callbacks: Start checks the dependencies, and
 * only an Available result starts remote configuration and messaging. The configuration routine
 * records the first version, hands over defaults and starts a fetch; a successful fetch is
 * activated, and LoadRemoteConfigData then applies the delay and the group. The delay goes to the
 * ad manager and the preferences, the group to the preferences and SDKManager. Level events do not
 * wait for this chain.
 */
#include "services/FirebaseController.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <map>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "sdk/Adjust.h"
#include "sdk/FirebaseAnalytics.h"
#include "sdk/FirebaseMessaging.h"
#include "sdk/RemoteConfig.h"
#include "services/ADManager.h"
#include "services/SDKManager.h"

namespace {

constexpr const char* kDelayKey = "int_ad_delay_android";
constexpr const char* kDimensionKey = "dimension_name";
// One hour: values fetched more recently than this may be served from the cache.
constexpr double kCacheExpirationSeconds = 3600.0;
// The version stored for installs that ran before the first installed version was recorded.
constexpr const char* kVersionBeforeRecording = "1.56";

void DebugLog(const std::string& line) {
  if (engine::Debug::IsDebugBuild()) engine::Debug::Log(line);
}

// Changes the live delay and its stored copy together; the caller saves the preferences.
void SetDelay(int delay) {
  Brenvik::ADManager::InterstitialDelay = delay;
  engine::Prefs().SetInt("int_ad_delay", delay);
}

}  // namespace

std::string FirebaseController::LevelName(int levelIndex) {
  // As the number format "0000": a negative number keeps its sign before at least four digits.
  const long long value = levelIndex;
  // The wider type lets even the lowest int be negated without overflow. For example, 7 gives
  // Level-0007 and -7 gives Level--0007.
  return value < 0 ? fmt::format("Level--{:04d}", -value) : fmt::format("Level-{:04d}", value);
}

void FirebaseController::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::World::DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  engine::World::DontDestroyOnLoad(gameObject());
}

void FirebaseController::Start() {
  // The callback may arrive after this object is gone; the reference then yields null and the
  // result is dropped.
  engine::Ref<FirebaseController> self = this;
  sdk::App().CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
    if (FirebaseController* controller = self.Get()) controller->OnDependencyStatus(status);
  });
}

void FirebaseController::OnDependencyStatus(sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != sdk::DependencyStatus::Available) return;
  StartRoutine(InitializeFirebaseRemoteConfig());
  InitializeFirebaseMessaging();
}

engine::Routine FirebaseController::InitializeFirebaseRemoteConfig() {
  engine::Preferences& prefs = engine::Prefs();
  bool firstRun = false;
  // A stored delay without a stored version marks an install that ran before, so the fixed older
  // version is recorded; with neither key, the current version is. This has to precede the fetch,
  // whose result writes the delay key and would make a new install look old.
  if (!prefs.HasKey("first_installed_version")) {
    const std::string version =
        prefs.HasKey("int_ad_delay") ? kVersionBeforeRecording : std::string(engine::Application::Version());
    prefs.SetString("first_installed_version", version);
    prefs.Save();
    sdk::AppAnalytics().SetUserProperty("first_installed_version", version);
    firstRun = true;
  }
  DebugLog(fmt::format("Firebase : App Version :: {}", engine::Application::Version()));
  // Only the run that recorded the version waits, in real time, so the game's time scale does not
  // stretch the pause.
  if (firstRun) co_await engine::WaitForSecondsRealtime{0.5f};
  // Handed over before the fetch starts; 25 equals the ad manager's initial delay.
  sdk::Remote().SetDefaultsAsync({{kDelayKey, engine::Json(25)}, {kDimensionKey, engine::Json("N/A")}});
  FetchDataAsync();
  isFirebaseInitialized = true;
}

void FirebaseController::FetchDataAsync() {
  engine::Ref<FirebaseController> self = this;
  sdk::Remote().FetchAsync(kCacheExpirationSeconds, [self] {
    if (FirebaseController* controller = self.Get()) controller->FetchComplete();
  });
}

void FirebaseController::FetchComplete() {
  // A failed or unfinished fetch leaves the stored delay in force and sets no dimension in this launch.
  if (sdk::Remote().lastFetchStatus() != sdk::LastFetchStatus::Success) return;
  engine::Ref<FirebaseController> self = this;
  // Fetched values take effect only on activation, so they are read from its callback. The flag is
  // ignored because it is also false when there was nothing new to activate.
  sdk::Remote().ActivateAsync([self](bool) {
    if (FirebaseController* controller = self.Get()) controller->LoadRemoteConfigData();
  });
}

void FirebaseController::LoadRemoteConfigData() {
  FetchAllKeys();
  engine::Preferences& prefs = engine::Prefs();
  const sdk::ConfigValue delay = sdk::Remote().GetValue(kDelayKey);
  // Any other value leaves both the live and the stored delay unchanged. The cut keeps the low 32
  // bits: 4294967321, which is 2^32 + 25, becomes 25.
  if (delay.IsWholeNumber()) {
    // Cut to 32 bits as the service's whole numbers are read into the delay.
    SetDelay(static_cast<std::int32_t>(static_cast<std::uint32_t>(delay.LongValue())));
  } else {
    DebugLog(fmt::format("Firebase : {} is not a whole number: \"{}\"; the delay stays {}", kDelayKey,
                         delay.StringValue(), Brenvik::ADManager::InterstitialDelay));
  }
  std::string group = sdk::Remote().GetValue(kDimensionKey).StringValue();
  prefs.SetString("dimension_name", group);
  // In a debug build a stored test group replaces the remote group and delay, so this has to
  // follow the remote values. A group stored without its delay gives a delay of 0.
  if (engine::Debug::IsDebugBuild() && prefs.HasKey("AssignedGroup_TestA")) {
    SetDelay(prefs.GetInt("AssignedGroup_TestA_V", 0));
    group = prefs.GetString("AssignedGroup_TestA");
    prefs.SetString("dimension_name", group);
  }
  prefs.Save();
  // Runs after the override, so the dimension check receives the final group.
  StartRoutine(Corvane::Singleton<Corvane::SDKManager>::Instance()->CheckGACustomDimension(group));
}

void FirebaseController::FetchAllKeys() {
  if (!engine::Debug::IsDebugBuild()) return;
  const std::vector<std::string> keys = sdk::Remote().Keys();
  engine::Debug::Log(fmt::format("Firebase : Count {}", keys.size()));
  for (const std::string& key : keys)
    engine::Debug::Log(
        fmt::format("Firebase : {} : Firebase Value : {}", key, sdk::Remote().GetValue(key).StringValue()));
}

void FirebaseController::InitializeFirebaseMessaging() {
  // The handler is static, so passing a token on does not depend on this controller still being
  // alive.
  sdk::Messaging().AddTokenReceived(&FirebaseController::OnTokenReceived);
}

void FirebaseController::OnTokenReceived(const std::string& token) {
  sdk::AdjustSdk().setDeviceToken(token);
}

void FirebaseController::OnLevelStartedEvent(int levelIndex) {
  sdk::AppAnalytics().LogEvent(sdk::FirebaseAnalytics::EventLevelStart,
                               {{sdk::FirebaseAnalytics::ParameterLevelName, LevelName(levelIndex)}});
}

// Completed and failed levels share the level-end event and differ only in the success text.
void FirebaseController::OnLevelCompletedEvent(int levelIndex) {
  sdk::AppAnalytics().LogEvent(sdk::FirebaseAnalytics::EventLevelEnd,
                               {{sdk::FirebaseAnalytics::ParameterLevelName, LevelName(levelIndex)},
                                {sdk::FirebaseAnalytics::ParameterSuccess, std::string("true")}});
}

void FirebaseController::OnLevelFailEvent(int levelIndex) {
  sdk::AppAnalytics().LogEvent(sdk::FirebaseAnalytics::EventLevelEnd,
                               {{sdk::FirebaseAnalytics::ParameterLevelName, LevelName(levelIndex)},
                                {sdk::FirebaseAnalytics::ParameterSuccess, std::string("false")}});
}
