#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the analytics, remote-configuration and attribution managers of the loading scene: the SDK
/// manager, the app-platform controller, the attribution controller with the app tokens of
/// `content/settings/AdjustController.json`, and the revenue tracker's start-up hook. Each keeps itself
/// across scene loads. Build them after the consent manager, whose answer they read at their start.
void BuildReportingManagers(engine::Scene& scene);

}  // namespace content
