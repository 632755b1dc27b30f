#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sdk/Adjust.h"

namespace Corvane {
struct ConsentInfo;
}

/// Starts the attribution service once the player has given both analytics and advertising consent, at
/// most once per run. Lives in the loading scene, kept across loads; a later one destroys its own object.
class AdjustController : public engine::Component {
 public:
  /// The live controller.
  static inline engine::Ref<AdjustController> Instace;
  /// The service has been started in this run.
  static inline bool sdkInitialized = false;
  /// The engine's debug-build flag, taken on creation.
  static inline bool isDebugBuild = false;

  /// The app tokens: build settings, assigned by the scene builder; only the Android one is used.
  std::string appTokenAndroid;
  std::string appTokenIOS;
  sdk::AdjustEnvironment adjustEnvironment = sdk::AdjustEnvironment::Production;

  /// Passes `token` to the service as the device's push token.
  static void SetFirebaseMessagingToken(const std::string& token);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void InitAdjust();
  void OnOnGdprConsentVerified(const Corvane::ConsentInfo& consentInfo);
};
