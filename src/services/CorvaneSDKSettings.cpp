/*
 * Copies identifiers from a JSON file into static fields, which are readable without the returned
 * object. That object carries no data of its own; a non-null result only tells the caller that the
 * file held a JSON object.
 */
#include "services/CorvaneSDKSettings.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace Corvane::BaseSDKs {

std::shared_ptr<const CorvaneSDKSettings> CorvaneSDKSettings::Load() {
  constexpr const char* kFile = "settings/SDKSettings.json";
  const std::optional<std::string> text = engine::Resources::LoadText(kFile);
  // Absent text yields no JSON, so a missing file and a root that is not an object share the error
  // branch below.
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->is_object()) {
    engine::Debug::LogError(
        fmt::format("{} is missing or not a JSON object", engine::Resources::ContentPath(kFile).string()));
    return nullptr;
  }
  auto read = [&json](const char* key, std::string& field) {
    // A missing key or a value that is not a string, such as 123, leaves the field as it was, so a
    // second Load can keep texts from the first.
    if (const auto found = json->find(key); found != json->end() && found->is_string()) field = *found;
  };
  read("GameAnalyticsAppIdAndroid", GameAnalyticsAppIdAndroid);
  read("GameAnalyticsSecretAndroid", GameAnalyticsSecretAndroid);
  read("GameAnalyticsAppIdIOS", GameAnalyticsAppIdIOS);
  read("GameAnalyticsSecretIOS", GameAnalyticsSecretIOS);
  read("FbAppName", FbAppName);
  read("FbAppId", FbAppId);
  read("AdjustAppTokenAndroid", AdjustAppTokenAndroid);
  read("AdjustAppTokenIOS", AdjustAppTokenIOS);
  return std::make_shared<const CorvaneSDKSettings>();
}

}  // namespace Corvane::BaseSDKs
