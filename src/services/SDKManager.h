#pragma once

#include <memory>
#include <string>

#include "core/FlowServices.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "services/ConsentInfo.h"
#include "services/CorvaneSDKSettings.h"

namespace Corvane {

/// Starts the analytics services once consent allows it (and ends the analytics session when analytics
/// consent is withdrawn), and is the one entry point of level progression: every start, completion and
/// failure goes to the analytics service while it runs and to the app-platform analytics always. Lives in
/// the loading scene, kept across loads, reached through Singleton<SDKManager>::Instance(); unlike other
/// singletons a second one is not destroyed.
class SDKManager : public Singleton<SDKManager>, public ProgressionReporter {
 public:
  /// The analytics service and the social SDK have been started and not stopped since.
  bool sdkInitialized = false;
  std::shared_ptr<const BaseSDKs::CorvaneSDKSettings> sdkSettings;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelStartedEvent(int levelIndex) override;
  void OnLevelCompletedEvent(int levelIndex) override;
  void OnLevelFailEvent(int levelIndex) override;
  /// Progression events with the given parts, to the analytics service only, while it runs.
  void OnLevelStartedEvent(const std::string& progression1, int score);
  void OnLevelStartedEvent(const std::string& progression1, const std::string& progression2 = {},
                           const std::string& progression3 = {});
  void OnLevelStartedEvent(const std::string& progression1, const std::string& progression2, int score);
  void OnLevelStartedEvent(const std::string& progression1, const std::string& progression2,
                           const std::string& progression3, int score);
  void OnLevelCompletedEvent(const std::string& progression1, int score);
  void OnLevelCompletedEvent(const std::string& progression1, const std::string& progression2 = {},
                             const std::string& progression3 = {});
  void OnLevelCompletedEvent(const std::string& progression1, const std::string& progression2, int score);
  void OnLevelCompletedEvent(const std::string& progression1, const std::string& progression2,
                             const std::string& progression3, int score);
  void OnLevelFailEvent(const std::string& progression1, int score);
  void OnLevelFailEvent(const std::string& progression1, const std::string& progression2 = {},
                        const std::string& progression3 = {});
  void OnLevelFailEvent(const std::string& progression1, const std::string& progression2, int score);
  void OnLevelFailEvent(const std::string& progression1, const std::string& progression2,
                        const std::string& progression3, int score);

  /// Stores `levelNumber` under "lastReviewLevel"; nothing is shown.
  void ShowReviewNag(int levelNumber) override;

  /// A routine for the caller to run: once the services run and a second has passed, sets custom dimension
  /// 01 to `variantName` when its trimmed length is at least 5.
  engine::Routine CheckGACustomDimension(std::string variantName);

  /// Starts the services for a settled answer that allows analytics, or ends the analytics session for
  /// one that does not.
  void InitializeStartupSDKs(const ConsentInfo& consentInfo);
  void GDPRConsentManager_OnGDPRConsentVerified(const ConsentInfo& consentInfo);
  void InitializeGA();
  void InitializeFacebook();
  void ReportSDKInfo();
};

}  // namespace Corvane
