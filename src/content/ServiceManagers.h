#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the service managers of the loading scene: the ad manager with the SDK key and ad-unit
/// identifiers of `content/settings/ADManager.json`, and the consent manager with the switches of
/// `content/settings/GDPRConsentSettings.json` and its windows, then the reporting managers. All keep
/// themselves across scene loads.
void BuildServiceManagers(engine::Scene& scene);

}  // namespace content
