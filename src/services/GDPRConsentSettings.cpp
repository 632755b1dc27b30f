/*
 * Reads three booleans from a JSON settings file and copies them into the consent manager's static
 * switches. Load hands back either a completely read record or an untouched default one, never a
 * mixture, and Apply writes the record it is called on.
 */
#include "services/GDPRConsentSettings.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "services/GdprConsentManager.h"

namespace Corvane {
namespace {

constexpr const char* kFile = "settings/GDPRConsentSettings.json";

bool ReadFlag(const engine::Json& json, const char* key, bool& into, std::string* bad) {
  // A missing key counts as success and leaves `into` alone, so {"forceGDPRConsent": true} gives
  // enable true, force true, banner false.
  if (!json.contains(key)) return true;
  if (!json[key].is_boolean()) {
    *bad = key;
    return false;
  }
  into = json[key].get<bool>();
  return true;
}

}  // namespace

GDPRConsentSettings GDPRConsentSettings::Load() {
  GDPRConsentSettings settings;
  const std::string shown = engine::Resources::ContentPath(kFile).string();
  const std::optional<std::string> text = engine::Resources::LoadText(kFile);
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->is_object()) {
    engine::Debug::LogError(
        fmt::format("{} is not a JSON object; the consent flow runs on its defaults", shown));
    return settings;
  }
  std::string bad;
  // Values go into a second record so that a bad third member cannot leave the first two changed
  // in what is returned.
  GDPRConsentSettings read;
  // && stops at the first failure, so `bad` holds the first offending key.
  if (ReadFlag(*json, "enableGDPRConsent", read.enableGDPRConsent, &bad) &&
      ReadFlag(*json, "forceGDPRConsent", read.forceGDPRConsent, &bad) &&
      ReadFlag(*json, "showFixConsentBanner", read.showFixConsentBanner, &bad))
    return read;
  engine::Debug::LogError(
      fmt::format("{}: \"{}\" must be true or false; the consent flow runs on its defaults", shown, bad));
  return settings;
}

void GDPRConsentSettings::Apply() const {
  GdprConsentManager::enableGDPRConsent = enableGDPRConsent;
  GdprConsentManager::forceGDPRConsent = forceGDPRConsent;
  GdprConsentManager::showFixConsentBanner = showFixConsentBanner;
}

}  // namespace Corvane
