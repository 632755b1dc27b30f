#pragma once

namespace engine {
class Scene;
}
namespace content {

struct LevelFile;

/// Builds a whole level scene from a level file: the game flow with its interface, the columns with their
/// floors, the figures, pick-ups, locks and chests, the fight manager, the camera and the level manager.
/// Call it while the scene is being built (inside the scene's builder).
void BuildLevelScene(engine::Scene& scene, const LevelFile& level);

}  // namespace content
