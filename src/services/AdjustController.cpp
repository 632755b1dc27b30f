/*
 * Starts the attribution SDK once both consents are present, which can happen by two paths: Start
 * asks for consent already held, and the handler attached in OnEnable catches consent verified
 * later. Both end in InitAdjust, which sets sdkInitialized for the handler to test. Awake has to
 * run first, since it clears that flag for a new run and reads the debug flag that InitAdjust
 * uses.
 */
#include "services/AdjustController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/GdprConsentManager.h"

void AdjustController::Awake() {
  if (Instace && Instace.Get() != this) {
    engine::World::DestroyImmediate(gameObject());
    // The object is already destroyed, so nothing after this point may touch it.
    return;
  }
  if (!Instace) {
    // A new run: one process may host several runs, each starting the service afresh.
    sdkInitialized = false;
    Instace = this;
    engine::World::DontDestroyOnLoad(gameObject());
  }
  isDebugBuild = engine::Debug::IsDebugBuild();
}

void AdjustController::OnEnable() {
  Corvane::GdprConsentManager::OnGdprConsentVerified.Add(
      this, [this](const Corvane::ConsentInfo& info) { OnOnGdprConsentVerified(info); });
}

void AdjustController::OnDisable() {
  Corvane::GdprConsentManager::OnGdprConsentVerified.Remove(this);
}

void AdjustController::Start() {
  if (Corvane::GdprConsentManager::HasAnalyticsConsent() &&
      Corvane::GdprConsentManager::HasAdvertisementConsent())
    InitAdjust();
}

void AdjustController::OnOnGdprConsentVerified(const Corvane::ConsentInfo& consentInfo) {
  // A repeated event finds sdkInitialized set and does not start the service again.
  if (consentInfo.AnalyticsConsentGiven && consentInfo.AdvertiseConsentGiven && !sdkInitialized) InitAdjust();
}

void AdjustController::InitAdjust() {
  const std::string& appToken = appTokenAndroid;
  // A debug build overrides the environment assigned in the scene, so its traffic is reported to
  // the sandbox.
  if (isDebugBuild) adjustEnvironment = sdk::AdjustEnvironment::Sandbox;
  sdk::AdjustConfig config(appToken, adjustEnvironment, true);
  config.setLogLevel(sdk::AdjustLogLevel::Info);
  config.setSendInBackground(true);
  engine::World::NewGameObject("Adjust")->AddComponent<sdk::AdjustBehaviour>();
  sdk::AdjustSdk().start(config);
  sdkInitialized = true;
  if (isDebugBuild) engine::Debug::Log("[Adjust] : SDK Initialized");
}

void AdjustController::SetFirebaseMessagingToken(const std::string& token) {
  sdk::AdjustSdk().setDeviceToken(token);
}
