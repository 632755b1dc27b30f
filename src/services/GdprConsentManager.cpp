/*
 * Decides whether the player must be asked for consent, keeps the answer in the preferences and
 * tells listeners about it. Awake loads the stored record; Start waits for the mediation SDK's
 * initialisation only when no answer is stored. InitializeConsent then either opens the window and
 * leaves the rest to the accept methods, or settles at once. The static GdprConsentInfo is the
 * working copy that the toggles change, while the Has and Get functions read the preferences, so a
 * toggle shows there only after SaveConsentStatus.
 */
#include "services/GdprConsentManager.h"

#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "services/ConsentSettingUI.h"

namespace Corvane {
namespace {

constexpr const char* kConsentVerified = "consentVerified";
constexpr const char* kConsentState = "consentState";
constexpr const char* kAnalytics = "hasAnalyticsConsent";
constexpr const char* kAdvertisement = "hasAdvertisementConsent";

// An unset reference is skipped, so the flow still runs when a window is not assigned.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The key's presence is the test, not its value; SaveConsentStatus writes it only for a known
// state.
bool GdprConsentManager::HasConsentVerified() {
  return engine::Prefs().HasKey(kConsentVerified);
}

// With the flow switched off this is true whatever is stored; otherwise a missing key reads as not
// given.
bool GdprConsentManager::HasAnalyticsConsent() {
  return engine::Prefs().GetInt(kAnalytics, 0) != 0 || !enableGDPRConsent;
}

bool GdprConsentManager::HasAdvertisementConsent() {
  return engine::Prefs().GetInt(kAdvertisement, 0) != 0 || !enableGDPRConsent;
}

ConsentState GdprConsentManager::GetConsentState() {
  return ConsentStateFromInt(engine::Prefs().GetInt(kConsentState, 0));
}

// Without a stored answer both consents are reported as false, even if the preferences hold a 1
// for them, because an Unknown result saves its consents without marking them verified.
ConsentInfo GdprConsentManager::GetConsentInfo() {
  const ConsentState state = GetConsentState();
  if (!enableGDPRConsent) return ConsentInfo(state, true, true, true);
  if (!HasConsentVerified()) return ConsentInfo(state, false, false, false);
  return ConsentInfo(state, true, HasAnalyticsConsent(), HasAdvertisementConsent());
}

void GdprConsentManager::Awake() {
  if (!Instance) {
    Instance = this;
    engine::World::DontDestroyOnLoad(gameObject());
  } else if (Instance.Get() != this) {
    // Returning here keeps a duplicate from reloading GdprConsentInfo and discarding toggles not
    // yet saved.
    engine::World::DestroyImmediate(gameObject());
    return;
  }
  GdprConsentInfo = GetConsentInfo();
}

void GdprConsentManager::Start() {
  // The instance check keeps a duplicate from subscribing.
  if (Instance.Get() != this || !enableGDPRConsent) return;
  if (!HasConsentVerified()) {
    sdk::Mediation().OnSdkInitializedEvent.Add(this, &GdprConsentManager::InitializeConsent);
    // Remembered so that OnDestroy removes the handler only if it was added.
    subscribed_ = true;
    return;
  }
  GdprConsentInfo = ConsentInfo(GetConsentState(), true, HasAnalyticsConsent(), HasAdvertisementConsent());
}

void GdprConsentManager::OnDestroy() {
  if (subscribed_)
    sdk::Mediation().OnSdkInitializedEvent.Remove(this, &GdprConsentManager::InitializeConsent);
  subscribed_ = false;
}

void GdprConsentManager::InitializeConsent(const sdk::SdkConfiguration& sdkConfiguration) {
  // An answer stored before the SDK reports in stands; the reported state is then ignored.
  if (HasConsentVerified()) return;
  if (!enableGDPRConsent) {
    GdprConsentInfo = ConsentInfo(ConsentState::Unknown, false, true, true);
    Settle();
    return;
  }
  sdk::ConsentDialogState state = sdkConfiguration.consentDialogState;
  // The override replaces whatever was reported, including DoesNotApply, so the window can be
  // exercised anywhere.
  if (engine::Debug::IsDebugBuild() || forceGDPRConsent) state = sdk::ConsentDialogState::Applies;
  switch (state) {
    case sdk::ConsentDialogState::Unknown:
      GdprConsentInfo = ConsentInfo(ConsentState::Unknown, HasConsentVerified(), HasAnalyticsConsent(),
                                    HasAdvertisementConsent());
      break;
    case sdk::ConsentDialogState::Applies:
      // Both consents start as true, so accepting without touching a toggle passes the check in
      // OnConsentAccepted. The return skips Settle because nothing may be saved or announced
      // before the player answers.
      GdprConsentInfo = ConsentInfo(ConsentState::Applies, HasConsentVerified(), true, true);
      VerifyGdprConsent();
      return;
    case sdk::ConsentDialogState::DoesNotApply:
      GdprConsentInfo = ConsentInfo(ConsentState::DoesNotApply, true, true, true);
      break;
    default:
      throw std::out_of_range("consent dialog state out of range");
  }
  Settle();
}

void GdprConsentManager::Settle() {
  SaveConsentStatus();
  InvokeConsentVerificationEvent();
}

void GdprConsentManager::VerifyGdprConsent() {
  SetActive(consentUIRoot, true);
  SetActive(consentWindow, true);
}

void GdprConsentManager::SaveConsentStatus() {
  engine::Preferences& prefs = engine::Prefs();
  // An Unknown state leaves the key unwritten, so if no earlier answer exists the next Start
  // subscribes again.
  if (GdprConsentInfo.ConsentState != ConsentState::Unknown) prefs.SetInt(kConsentVerified, 1);
  prefs.SetInt(kConsentState, static_cast<int>(GdprConsentInfo.ConsentState));
  prefs.SetInt(kAnalytics, GdprConsentInfo.AnalyticsConsentGiven ? 1 : 0);
  prefs.SetInt(kAdvertisement, GdprConsentInfo.AdvertiseConsentGiven ? 1 : 0);
  prefs.Save();
}

void GdprConsentManager::InvokeConsentVerificationEvent() {
  OnGdprConsentVerified.Invoke(GdprConsentInfo);
}

void GdprConsentManager::OnConsentAccepted() {
  // One consent switched off is enough to show the alert; nothing is saved or announced on this
  // path.
  if (!GdprConsentInfo.AnalyticsConsentGiven || !GdprConsentInfo.AdvertiseConsentGiven) {
    ShowFixConsentAlert();
    return;
  }
  OnConsentAcceptedWithLimitation();
}

void GdprConsentManager::OnConsentAcceptedWithLimitation() {
  // The order matters: the record is marked and saved before the event goes out, because a
  // listener such as ManageDataButton rereads the preferences instead of using the record it is
  // passed.
  GdprConsentInfo.ConsentVerified = true;
  SaveConsentStatus();
  SetActive(consentUIRoot, false);
  CheckFixConsentBanner();
  InvokeConsentVerificationEvent();
}

void GdprConsentManager::ShowFixConsentAlert() {
  SetActive(consentFixAlertWindow, true);
}

void GdprConsentManager::CheckFixConsentBanner() {
  if (GdprConsentInfo.ConsentState == ConsentState::Applies && showFixConsentBanner) {
    if (!GdprConsentInfo.AnalyticsConsentGiven || !GdprConsentInfo.AdvertiseConsentGiven)
      SetActive(consentFixBanner, true);
    return;
  }
  if (consentFixAlertWindow && consentFixAlertWindow->activeSelf()) consentFixAlertWindow->SetActive(false);
}

void GdprConsentManager::OpenConsentSettings() {
  SetActive(consentUIRoot, true);
  SetActive(consentSettingWindow, true);
  // SetActive tolerates an unset window, but the component lookup below needs a real object.
  if (!consentSettingWindow) return;
  if (auto* settings = consentSettingWindow->GetComponent<GDPR::ConsentSettingUI>())
    settings->OpenConsentSettingsExplicitly();
}

void GdprConsentManager::HideConsentAlerBanner() {
  if (consentFixBanner && consentFixBanner->activeSelf()) consentFixBanner->SetActive(false);
}

void GdprConsentManager::ToggleAnalyticsConsent() {
  GdprConsentInfo.AnalyticsConsentGiven = !GdprConsentInfo.AnalyticsConsentGiven;
}

void GdprConsentManager::ToggleAdvertiseConsent() {
  GdprConsentInfo.AdvertiseConsentGiven = !GdprConsentInfo.AdvertiseConsentGiven;
}

}  // namespace Corvane
