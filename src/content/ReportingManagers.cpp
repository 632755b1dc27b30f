/*
 * Creates the reporting services' objects inside one build scope and loads the attribution
 * controller's app tokens from a JSON settings file. Problems with that file are logged and do not
 * stop the build, so the managers exist either way.
 */
#include "content/ReportingManagers.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "content/CharacterRun.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "services/AdRevenueTracker.h"
#include "services/AdjustController.h"
#include "services/FirebaseController.h"
#include "services/SDKManager.h"

namespace content {

namespace {

constexpr const char* kAdjustSettings = "settings/AdjustController.json";

void ApplyAdjustSettings(AdjustController& adjust) {
  const std::string shown = engine::Resources::ContentPath(kAdjustSettings).string();
  const std::optional<std::string> text = engine::Resources::LoadText(kAdjustSettings);
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  // A file that cannot be loaded, text that does not parse and JSON of another kind, such as an
  // array, all end here, with both token fields left as they were.
  if (!json || !json->is_object()) {
    engine::Debug::LogError(
        fmt::format("{} is not a JSON object; the attribution service has no app token", shown));
    return;
  }
  // The service's app tokens are twelve lowercase letters and digits.
  for (auto [key, field] : {std::pair{"appTokenAndroid", &adjust.appTokenAndroid},
                            std::pair{"appTokenIOS", &adjust.appTokenIOS}}) {
    *field = json->value(key, "");
    // A token that fails the check is reported but stays in its field, and the loop goes on to the
    // other platform's.
    if (!IsCharacterRun(*field, 12, &IsLowerLetterOrDigit))
      engine::Debug::LogError(fmt::format("{}: \"{}\" is not 12 lowercase letters and digits", shown, key));
  }
}

}  // namespace

void BuildReportingManagers(engine::Scene& scene) {
  engine::Scene::BuildScope scope(scene);
  scene.CreateGameObject("SDKManager")->AddComponent<Corvane::SDKManager>();
  scene.CreateGameObject("FirebaseController")->AddComponent<FirebaseController>();
  // The tokens are filled in while the scope is still open, so they are set before the
  // controller's Awake.
  ApplyAdjustSettings(*scene.CreateGameObject("AdjustController")->AddComponent<AdjustController>());
  scene.CreateGameObject("AdRevenueTracker")->AddComponent<AdRevenueTrackerStartup>();
}

}  // namespace content
