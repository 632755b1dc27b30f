/*
 * Starts the analytics and Facebook SDKs once consent permits and passes level progress on to the
 * analytics services. Start applies the stored consent record and then subscribes to later
 * answers; both routes end in InitializeStartupSDKs, which alone changes sdkInitialized. That flag
 * gates the progression events sent to GameAnalytics and releases the waiting
 * CheckGACustomDimension routine. The int overloads also notify the FirebaseController when one
 * lives, whatever the flag says, while the string overloads go to GameAnalytics only.
 */
#include "services/SDKManager.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "sdk/AdMediation.h"
#include "sdk/Facebook.h"
#include "sdk/GameAnalytics.h"
#include "services/FirebaseController.h"
#include "services/GdprConsentManager.h"
#include "services/SdkReporter.h"

namespace Corvane {
namespace {

using sdk::GAProgressionStatus;

void DebugLog(const std::string& line) {
  if (engine::Debug::IsDebugBuild()) engine::Debug::Log(line);
}

// For " \tab " the first kept index is 2 and the last is 3, giving length 3 - 2 + 1 = 2. Text of
// whitespace alone returns early, since npos is no valid start for substr.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

}  // namespace

void SDKManager::Awake() {
  // No Singleton<SDKManager>::Awake: a later SDK manager stays, and Instance() finds the first by search.
  engine::World::DontDestroyOnLoad(gameObject());
  // Settings assigned before Awake are kept; loading is only the fallback.
  if (!sdkSettings) sdkSettings = BaseSDKs::CorvaneSDKSettings::Load();
  // The lambda captures nothing and finds the instance on each call, so it does not hold a pointer
  // to this object.
  FlowServices::sdkManager = []() -> ProgressionReporter* { return Singleton<SDKManager>::Instance(); };
}

void SDKManager::Start() {
  ConsentInfo record = GdprConsentManager::GetConsentInfo();
  // With no manager or the flow switched off, no answer is going to arrive, so the record is
  // treated as settled. Its state and analytics consent still decide below whether anything
  // starts.
  if (!GdprConsentManager::Instance || !GdprConsentManager::enableGDPRConsent) record.ConsentVerified = true;
  InitializeStartupSDKs(record);
  GdprConsentManager::OnGdprConsentVerified.Add(
      this, [this](const ConsentInfo& info) { GDPRConsentManager_OnGDPRConsentVerified(info); });
}

void SDKManager::OnDestroy() {
  // Only at the end of the run: the lookup must not outlive the runtime it would search.
  GdprConsentManager::OnGdprConsentVerified.Remove(this);
  FlowServices::sdkManager = nullptr;
}

void SDKManager::InitializeStartupSDKs(const ConsentInfo& consentInfo) {
  // An unsettled record changes nothing: it neither starts the services nor stops running ones.
  if (!consentInfo.ConsentVerified) return;
  const ConsentState state = consentInfo.ConsentState;
  // Only the analytics consent counts, and only under Applies: analytics on with advertisement off
  // still starts the services, while analytics off falls through to the shutdown below.
  if (state == ConsentState::Unknown || state == ConsentState::DoesNotApply ||
      (state == ConsentState::Applies && consentInfo.AnalyticsConsentGiven)) {
    // A repeated permitting answer must not initialise the services or schedule the report a
    // second time.
    if (sdkInitialized) return;
    DebugLog("Initial Plagin is called in SDK manager ");
    InitializeGA();
    InitializeFacebook();
    sdkInitialized = true;
    return;
  }
  // Clearing the flag stops further progression events and lets a later permitting answer run both
  // initialisers again.
  if (sdkInitialized) {
    sdk::Analytics().EndSession();
    sdkInitialized = false;
  }
}

void SDKManager::GDPRConsentManager_OnGDPRConsentVerified(const ConsentInfo& consentInfo) {
  InitializeStartupSDKs(consentInfo);
}

void SDKManager::InitializeGA() {
  sdk::GameAnalytics& analytics = sdk::Analytics();
  const bool debug = engine::Debug::IsDebugBuild();
  if (debug) analytics.SetEnabledVerboseLog(true);
  analytics.Initialize();
  analytics.SubscribeMaxImpressions(sdk::Mediation());
  if (debug) analytics.SetEnabledVerboseLog(true);
  // The report goes out as analytics events, so it is scheduled after Initialize.
  Invoke("ReportSDKInfo", 3.0f, [this] { ReportSDKInfo(); });
}

void SDKManager::InitializeFacebook() {
  sdk::Facebook& facebook = sdk::FacebookSdk();
  // Reached when consent is given again after a withdrawal: the shutdown does not touch Facebook,
  // so an SDK that is already initialised only needs activating.
  if (facebook.IsInitialized()) {
    facebook.ActivateApp();
    return;
  }
  facebook.Init(
      [] {
        // The completion callback checks the state again because being called back does not by
        // itself mean that initialisation succeeded.
        if (sdk::FacebookSdk().IsInitialized()) sdk::FacebookSdk().ActivateApp();
      },
      [](bool) {});
}

void SDKManager::ReportSDKInfo() {
  SdkReporter::ReportSdksToGA();
}

void SDKManager::OnLevelStartedEvent(int levelIndex) {
  // The two services are gated separately: GameAnalytics by the flag, Firebase by whether its
  // controller lives. Neither check may return early, or the other service would lose the event.
  if (sdkInitialized)
    sdk::Analytics().NewProgressionEvent(GAProgressionStatus::Start,
                                         FirebaseController::LevelName(levelIndex));
  if (FirebaseController* firebase = FirebaseController::Instance.Get())
    firebase->OnLevelStartedEvent(levelIndex);
}

void SDKManager::OnLevelCompletedEvent(int levelIndex) {
  if (sdkInitialized)
    sdk::Analytics().NewProgressionEvent(GAProgressionStatus::Complete,
                                         FirebaseController::LevelName(levelIndex));
  if (FirebaseController* firebase = FirebaseController::Instance.Get())
    firebase->OnLevelCompletedEvent(levelIndex);
}

void SDKManager::OnLevelFailEvent(int levelIndex) {
  if (sdkInitialized)
    sdk::Analytics().NewProgressionEvent(GAProgressionStatus::Fail,
                                         FirebaseController::LevelName(levelIndex));
  if (FirebaseController* firebase = FirebaseController::Instance.Get())
    firebase->OnLevelFailEvent(levelIndex);
}

namespace {
// The single gate for the string overloads; events arriving while the services are down are
// dropped, not queued. An empty optional means no score, which differs from a score of 0.
void Progression(bool running, GAProgressionStatus status, const std::string& p1, const std::string& p2,
                 const std::string& p3, std::optional<int> score) {
  if (running) sdk::Analytics().NewProgressionEvent(status, p1, p2, p3, score);
}
}  // namespace

void SDKManager::OnLevelStartedEvent(const std::string& p1, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Start, p1, {}, {}, score);
}
// Calls with one or two strings and no score also land here through the header's default
// arguments, the absent parts being empty.
void SDKManager::OnLevelStartedEvent(const std::string& p1, const std::string& p2, const std::string& p3) {
  Progression(sdkInitialized, GAProgressionStatus::Start, p1, p2, p3, std::nullopt);
}
void SDKManager::OnLevelStartedEvent(const std::string& p1, const std::string& p2, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Start, p1, p2, {}, score);
}
void SDKManager::OnLevelStartedEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                     int score) {
  Progression(sdkInitialized, GAProgressionStatus::Start, p1, p2, p3, score);
}
// The completion overloads differ from the start ones in the status alone; keep the three groups
// parallel when changing a signature.
void SDKManager::OnLevelCompletedEvent(const std::string& p1, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Complete, p1, {}, {}, score);
}
void SDKManager::OnLevelCompletedEvent(const std::string& p1, const std::string& p2, const std::string& p3) {
  Progression(sdkInitialized, GAProgressionStatus::Complete, p1, p2, p3, std::nullopt);
}
void SDKManager::OnLevelCompletedEvent(const std::string& p1, const std::string& p2, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Complete, p1, p2, {}, score);
}
void SDKManager::OnLevelCompletedEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                       int score) {
  Progression(sdkInitialized, GAProgressionStatus::Complete, p1, p2, p3, score);
}
// A score of 0 is still sent as a score here, whereas the overload without one sends none.
void SDKManager::OnLevelFailEvent(const std::string& p1, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Fail, p1, {}, {}, score);
}
void SDKManager::OnLevelFailEvent(const std::string& p1, const std::string& p2, const std::string& p3) {
  Progression(sdkInitialized, GAProgressionStatus::Fail, p1, p2, p3, std::nullopt);
}
void SDKManager::OnLevelFailEvent(const std::string& p1, const std::string& p2, int score) {
  Progression(sdkInitialized, GAProgressionStatus::Fail, p1, p2, {}, score);
}
void SDKManager::OnLevelFailEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                  int score) {
  Progression(sdkInitialized, GAProgressionStatus::Fail, p1, p2, p3, score);
}

void SDKManager::ShowReviewNag(int levelNumber) {
  engine::Prefs().SetInt("lastReviewLevel", levelNumber);
  // Saved at once, so the level does not depend on some later save; each call overwrites the
  // previous level.
  engine::Prefs().Save();
}

// The name is taken by value because the routine outlives the call that created it, and a
// reference could dangle across the waits.
engine::Routine SDKManager::CheckGACustomDimension(std::string variantName) {
  DebugLog(fmt::format("Firebase : GA :: 1 :: {}", sdkInitialized ? "True" : "False"));
  DebugLog("Firebase : GA :: 2 :: " + variantName);
  // There is no timeout: while consent keeps the services from starting, the routine stays here.
  co_await engine::WaitUntil{[this] { return sdkInitialized; }};
  DebugLog("Firebase : GA :: 3 ");
  co_await engine::WaitForSeconds{1.0f};
  // Trimming serves only the length check: " abcd " counts as 4 and ends the routine, "abcde"
  // counts as 5 and goes on. The dimension and the event get the name as passed.
  const std::size_t trimmedLength = Trimmed(variantName).size();
  DebugLog(fmt::format("Firebase : GA :: 4 :: {}", trimmedLength));
  if (trimmedLength < 5) co_return;
  DebugLog("Firebase : GA :: 5");
  sdk::Analytics().SetCustomDimension01(variantName);
  sdk::Analytics().NewDesignEvent("SetCustomDimension:" + variantName);
  DebugLog("Firebase : GA :: 6");
}

}  // namespace Corvane
