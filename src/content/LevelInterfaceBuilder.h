#pragma once

namespace engine {
class Scene;
}

namespace content {

struct LevelFlow;

/// Adds the level map, the tutorial overlay and the settings panel to the interface root that
/// BuildLevelFlow made, and hands the map and the overlay to the root. Call it while the scene is being
/// built.
void BuildLevelInterface(engine::Scene& scene, const LevelFlow& flow);

}  // namespace content
