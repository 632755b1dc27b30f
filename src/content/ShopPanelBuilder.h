#pragma once

namespace engine {
class Button;
class Scene;
}  // namespace engine
class TowerShopData;
class TowerShopPanel;

namespace content {

struct LevelFlow;

/// Builds the tower-skin shop of a level scene: the open button with its badge, the shop area with one tile
/// per skin of `catalogue` (which must outlive the scene) and the action buttons. Call it while the scene is
/// being built.
TowerShopPanel* BuildShopPanel(engine::Scene& scene, const LevelFlow& flow, TowerShopData& catalogue);

}  // namespace content
