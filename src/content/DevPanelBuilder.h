#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class DevTool;

namespace content {

struct LevelFlow;

/// Builds the developer panel of a level scene: the inconspicuous opening button at the bottom right, and
/// the panel with the variant and level drop-downs, the retry-button toggle, six sliders moving `target`
/// (may be null), the example tool and the save, restart and close buttons. Call it while the scene is
/// being built.
DevTool* BuildDevPanel(engine::Scene& scene, const LevelFlow& flow, engine::Transform* target);

}  // namespace content
