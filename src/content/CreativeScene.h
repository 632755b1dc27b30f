#pragma once

namespace engine {
class Scene;
}
class Creative;

namespace content {

struct LevelFile;

/// The name of the creative scene in the registry.
inline constexpr const char* kCreativeSceneName = "Creative";

/// The small level the creative scene stands on: the hero's column and one enemy column.
LevelFile CreativeLevel();

/// Builds the creative scene for recorded footage: CreativeLevel as a level scene, then beside its last
/// column the boss (a figure that takes no part in fights), the princess with her ragdoll, the second camera
/// and its two viewpoints, the Creative component and a "CreativeStart" button that starts the sequence and
/// hides. Returns the component.
Creative* BuildCreativeScene(engine::Scene& scene);

}  // namespace content
