#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GG_UI_MapPanel;

namespace content {

/// Number of levels in one stretch of the level map (its marks).
inline constexpr int kMapStretchLevels = 10;

/// Builds the level map into the interface root `canvas` of a level scene: a card in the top-left corner
/// with the picture of the current stretch, the picture of the next one as an inset, and a road of
/// kMapStretchLevels marks, each with its nine looks; three picture pairs (meadow, desert, snow) that
/// repeat. Call it while the scene is being built.
GG_UI_MapPanel* BuildMapPanel(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace content
