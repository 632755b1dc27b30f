/*
 * Creates the ad, consent and reporting managers of a scene in a fixed order, then starts the
 * network. The ad settings are read from a JSON file and checked member by member before they are
 * copied into the ad manager. Bad settings are logged rather than stopping the build, so the later
 * managers are still made. The consent settings are loaded and applied before the consent manager
 * is added, and its windows are then built around that manager.
 */
#include "content/ServiceManagers.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "content/CharacterRun.h"
#include "content/ConsentWindows.h"
#include "content/ReportingManagers.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/DesktopNetwork.h"
#include "services/ADManager.h"
#include "services/GDPRConsentSettings.h"
#include "services/GdprConsentManager.h"

namespace content {

namespace {

constexpr const char* kAdSettings = "settings/ADManager.json";

// One member of the ad settings, checked against the form the service gives its keys and identifiers.
std::string Member(const engine::Json& json, const char* key, std::size_t length, bool (*allowed)(char),
                   const char* formName) {
  // A missing key reads as an empty string and goes through the same form check as a present one.
  const std::string value = json.value(key, "");
  if (!IsCharacterRun(value, length, allowed)) {
    engine::Debug::LogError(fmt::format("{}: \"{}\" is not {}",
                                        engine::Resources::ContentPath(kAdSettings).string(), key, formName));
  }
  // The value is returned even when the check failed: the log line is the only consequence, and
  // the manager receives the text as written.
  return value;
}

void ApplyAdSettings(Brenvik::ADManager& ads) {
  const std::optional<std::string> text = engine::Resources::LoadText(kAdSettings);
  // A file that could not be loaded and text that could not be parsed both end as nullopt, so one
  // message below covers them.
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->is_object()) {
    engine::Debug::LogError(fmt::format("{} is not a JSON object; the ad manager has no SDK key or ad units",
                                        engine::Resources::ContentPath(kAdSettings).string()));
    // Leaving here keeps the four fields at whatever the component was created with.
    return;
  }
  constexpr const char* kUnitForm = "16 lowercase hexadecimal digits";
  ads.sdkKey = Member(*json, "sdkKey", 86, &IsKeyCharacter, "86 letters, digits, '-' and '_'");
  ads.bannerAdUnitId = Member(*json, "bannerAdUnitId", 16, &IsLowerHexDigit, kUnitForm);
  ads.interstitialAdUnitId = Member(*json, "interstitialAdUnitId", 16, &IsLowerHexDigit, kUnitForm);
  ads.rewardedAdUnitId = Member(*json, "rewardedAdUnitId", 16, &IsLowerHexDigit, kUnitForm);
}

}  // namespace

void BuildServiceManagers(engine::Scene& scene) {
  // Fields and windows are in place before the managers wake.
  engine::Scene::BuildScope scope(scene);
  auto* ads = scene.CreateGameObject("ADManager")->AddComponent<Brenvik::ADManager>();
  ApplyAdSettings(*ads);
  Corvane::GDPRConsentSettings::Load().Apply();
  auto* consent = scene.CreateGameObject("GdprConsentManager")->AddComponent<Corvane::GdprConsentManager>();
  BuildConsentWindows(scene, *consent);
  BuildReportingManagers(scene);
  // The device's connection starts with the launch's services, so its outages follow the same seed.
  sdk::Network().Start();
}

}  // namespace content
