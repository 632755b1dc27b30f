/*
 * Reports the consent windows and choices, and the ads the desktop mediation has on screen, as
 * JSON. DumpServices begins with the consent part and null entries for the ad and the banner, then
 * fills those from the mediation if there is one. These three keys are therefore always present,
 * with null for what is absent.
 */
#include "app/headless/ServiceDump.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "sdk/DesktopAdMediation.h"
#include "services/GdprConsentManager.h"

namespace app::headless {

namespace service_dump {
namespace {

using Corvane::GdprConsentManager;
using engine::Json;

bool Shown(const engine::Ref<engine::GameObject>& window) {
  return window && window->activeInHierarchy();
}

// "shown", "hidden" (there but scaled to nothing) or "removed".
Json ManageDataLook(const GdprConsentManager& manager) {
  // The text must match the name of the button's object in the scene; if it is not found, the look
  // is "removed".
  const engine::Transform* button = manager.transform()->Find("ManageDataButton");
  if (button == nullptr || !button->gameObject()->activeInHierarchy()) return "removed";
  // Only the x scale is read: 0 gives "hidden", while 0.5, as in the middle of a scaling, gives
  // "shown".
  return button->localScale().x > 0.0f ? "shown" : "hidden";
}

Json Consent() {
  const GdprConsentManager* manager = GdprConsentManager::Instance.Get();
  if (manager == nullptr) return nullptr;
  // The choices are static and do not belong to the manager object, yet they are reported only
  // while a manager exists.
  const Corvane::ConsentInfo& info = GdprConsentManager::GdprConsentInfo;
  return Json{{"window", Shown(manager->consentWindow)},
              {"settings", Shown(manager->consentSettingWindow)},
              {"explain", Shown(manager->consentExplainWindow)},
              {"fixAlert", Shown(manager->consentFixAlertWindow)},
              {"fixBanner", Shown(manager->consentFixBanner)},
              {"manageData", ManageDataLook(*manager)},
              {"state", Corvane::ConsentStateName(info.ConsentState)},
              {"verified", info.ConsentVerified},
              {"analytics", info.AnalyticsConsentGiven},
              {"advertising", info.AdvertiseConsentGiven}};
}

}  // namespace

Json DumpServices() {
  Json services = Json{{"consent", Consent()}, {"ad", nullptr}, {"banner", nullptr}};
  const sdk::DesktopAdMediation* ads = sdk::DesktopMediation();
  if (ads == nullptr) return services;
  if (const auto& shown = ads->Shown()) {
    // The time left is rounded to thousandths: 4.98765 becomes 4988 / 1000 = 4.988.
    services["ad"] = Json{{"kind", shown->kind},
                          {"adUnitId", shown->adUnitId},
                          {"remainingSeconds", std::round(ads->RemainingSeconds() * 1000.0) / 1000.0},
                          {"closeControl", shown->closeControl}};
  }
  if (const auto banner = ads->Banner()) {
    // Any position other than TopCenter is reported as "bottom".
    services["banner"] =
        Json{{"adUnitId", banner->adUnitId},
             {"position", banner->position == sdk::BannerPosition::TopCenter ? "top" : "bottom"}};
  }
  // This key is added only while the debugger is open, so a reader has to take its absence as
  // closed.
  if (ads->MediationDebuggerOpen()) services["mediationDebugger"] = true;
  return services;
}

}  // namespace service_dump

}  // namespace app::headless
