#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "content/LevelFile.h"
#include "content/TowerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}  // namespace engine
class CameraManager;
class Character;
class CharacterUpgrade;
class Chest;
class FightManager;

namespace content {

/// What BuildCombat placed in the scene.
struct CombatScene {
  engine::Ref<Character> hero;
  /// Every enemy figure, in column order, then floor order, then cell order.
  std::vector<engine::Ref<Character>> enemies;
  /// The pick-ups lying on floors from the start.
  std::vector<engine::Ref<CharacterUpgrade>> pickups;
  std::vector<engine::Ref<Chest>> chests;
  engine::Ref<FightManager> fightManager;
  engine::Ref<CameraManager> cameraManager;
  engine::Ref<engine::GameObject> movementSurface;
};

/// World z of the front face of the movement surface (behind every figure and floor).
inline constexpr float kMovementSurfaceZ = 4.0f;

/// Adds the combat side of a level scene to `scene`, after its columns are built by BuildColumns: the
/// figures, pick-ups and chests of `level` on the slots of `towers`, the pick-up and lock templates of every
/// column that has none yet, the fight manager, the camera (tagged "MainCamera", with a sky box) with one
/// viewpoint per column in the order the hero takes them plus the shop point, and the movement surface.
/// Throws LevelFileError when `towers` was not built from `level` or a floor lacks a slot for what stands
/// on it.
CombatScene BuildCombat(engine::Scene& scene, const LevelFile& level, const BuiltTowers& towers);

/// The screen pixels over which a dragged figure is held at world (x, y): where the main camera shows that
/// point of the plane the figure is held in.
glm::vec2 DragPointer(glm::vec2 worldXY);

}  // namespace content
