#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "sdk/FirebaseApp.h"

/// Connects the game to the app-platform service: records the first installed version, fetches the remote
/// interstitial delay and A/B group name and applies them to the ad manager and the analytics dimension,
/// reports level progress to the platform's analytics and passes the push token to attribution. Lives in
/// the loading scene, kept across loads; a later one destroys its own object. Not gated by consent.
class FirebaseController : public engine::Component {
 public:
  /// The live controller.
  static inline engine::Ref<FirebaseController> Instance;

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  /// Set once the remote configuration has been set up and a fetch started.
  bool isFirebaseInitialized = false;

  /// "Level-" and the level number with at least four digits, zero-padded: Level-0007, Level-10000.
  static std::string LevelName(int levelIndex);

  void OnLevelStartedEvent(int levelIndex);
  void OnLevelCompletedEvent(int levelIndex);
  void OnLevelFailEvent(int levelIndex);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine InitializeFirebaseRemoteConfig();
  void FetchDataAsync();
  void FetchComplete();
  void LoadRemoteConfigData();
  void FetchAllKeys();
  void InitializeFirebaseMessaging();
  static void OnTokenReceived(const std::string& token);
  void OnDependencyStatus(sdk::DependencyStatus status);
};
