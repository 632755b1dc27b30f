#pragma once

namespace engine {
class Scene;
}
namespace Corvane {
class GdprConsentManager;
}

namespace content {

/// Builds the consent windows as panels of a canvas on the consent manager's own object and assigns them to
/// the manager: the consent window, the settings window with the two toggles, the explanation, the fix
/// alert, the fix banner and the manage-data button. The addresses of the web links come from
/// `content/settings/ConsentWindows.json`. Call inside a build scope, before the manager wakes.
void BuildConsentWindows(engine::Scene& scene, Corvane::GdprConsentManager& manager);

}  // namespace content
