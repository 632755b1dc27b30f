/*
 * Draws two toggles from the shared consent record in GdprConsentManager. A press changes the
 * record first and then redraws both toggles from it, so the window keeps no consent state of its
 * own.
 */
#include "services/ConsentSettingUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "services/GdprConsentManager.h"

namespace Corvane::GDPR {

void ConsentSettingUI::OnEnable() {
  UpdateConsentUI();
}

void ConsentSettingUI::ShowToggle(const engine::Ref<engine::Button>& toggle, bool on) const {
  // A button left unassigned is skipped, as is one without an Image.
  if (!toggle) return;
  if (auto* image = toggle->GetComponent<engine::Image>())
    image->sprite = on ? sprite_ToggleOn : sprite_ToggleOff;
}

void ConsentSettingUI::UpdateConsentUI() {
  // The manager object may be absent; the record is static, so the toggles are still drawn.
  if (GdprConsentManager* manager = GdprConsentManager::Instance.Get()) manager->HideConsentAlerBanner();
  const ConsentInfo& info = GdprConsentManager::GdprConsentInfo;
  ShowToggle(btnAnalyticsConsentToggle, info.AnalyticsConsentGiven);
  ShowToggle(btnAdvertiseConsentToggle, info.AdvertiseConsentGiven);
}

void ConsentSettingUI::OnAnalyticsConsentTogglePressed() {
  GdprConsentManager::ToggleAnalyticsConsent();
  UpdateConsentUI();
}

void ConsentSettingUI::OnAdvertiseConsentTogglePressed() {
  GdprConsentManager::ToggleAdvertiseConsent();
  UpdateConsentUI();
}

void ConsentSettingUI::OpenConsentSettingsExplicitly() {
  if (btnBackButton) btnBackButton->gameObject()->SetActive(false);
  if (btnCloseButton) btnCloseButton->gameObject()->SetActive(true);
}

}  // namespace Corvane::GDPR
