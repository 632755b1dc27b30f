#pragma once

#include "core/AtomicEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "sdk/AdMediation.h"
#include "services/ConsentInfo.h"

namespace Corvane {

/// Owns the consent record and its flow: learns from the ad service whether consent rules apply, opens the
/// consent window where they do, stores the answer and announces it through OnGdprConsentVerified. Lives in
/// the loading scene and is kept across scene loads; its windows are the objects below its own.
class GdprConsentManager : public engine::Component {
 public:
  /// The live consent manager.
  static inline engine::Ref<GdprConsentManager> Instance;
  /// Raised when an answer is settled.
  static inline AtomicEvent<const ConsentInfo&> OnGdprConsentVerified;
  /// The current consent record; the toggles change it in place.
  static inline ConsentInfo GdprConsentInfo;
  /// Master switch of the flow; when false every consent counts as given.
  static inline bool enableGDPRConsent = true;
  /// Switch of the fix-consent banner.
  static inline bool showFixConsentBanner = false;
  /// Treat the dialog state the ad service reports as "applies", as a debug build always does.
  static inline bool forceGDPRConsent = false;

  engine::Ref<engine::GameObject> consentUIRoot;
  engine::Ref<engine::GameObject> consentWindow;
  engine::Ref<engine::GameObject> consentExplainWindow;
  engine::Ref<engine::GameObject> consentSettingWindow;
  engine::Ref<engine::GameObject> consentFixAlertWindow;
  engine::Ref<engine::GameObject> consentFixBanner;

  /// True when the preference "consentVerified" exists.
  static bool HasConsentVerified();
  static bool HasAnalyticsConsent();
  static bool HasAdvertisementConsent();
  /// A fresh record from the stored answer.
  static ConsentInfo GetConsentInfo();
  /// The stored state; throws std::out_of_range for a stored number outside the three states.
  static ConsentState GetConsentState();

  /// Accepts; refused with the fix alert while a consent is switched off.
  void OnConsentAccepted();
  /// Accepts whatever the toggles say.
  void OnConsentAcceptedWithLimitation();
  void ShowFixConsentAlert();
  /// Opens the settings window offering its close button.
  void OpenConsentSettings();
  void HideConsentAlerBanner();
  static void ToggleAnalyticsConsent();
  static void ToggleAdvertiseConsent();
  bool ConsentVerificationEnabled() const { return enableGDPRConsent; }

  /// Becomes the instance and is kept across loads, or destroys its own object when one lives already.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// What the ad service's initialisation starts: decides by the reported dialog state.
  void InitializeConsent(const sdk::SdkConfiguration& sdkConfiguration);

 private:
  void VerifyGdprConsent();
  static void SaveConsentStatus();
  static void InvokeConsentVerificationEvent();
  void CheckFixConsentBanner();
  void Settle();

  bool subscribed_ = false;
};

}  // namespace Corvane
