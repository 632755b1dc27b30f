#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "content/LevelFile.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class CameraManager;
class Character;
class CharacterUpgrade;
class Chest;
class FightManager;
class TowerManager;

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

/// Adds the combat side of a level scene to the active scene, after its columns are built: the figures,
/// pick-ups and chests of `level` on the slots of `columns` (the built columns in the file's column order),
/// the pick-up and lock templates of every column, the fight manager, the camera (tagged "MainCamera", with
/// a sky box) with one viewpoint per column in the order the hero takes them plus the shop point, and the
/// movement surface. Throws LevelFileError when `columns` does not match `level`.
CombatScene BuildCombat(const LevelFile& level, const std::vector<TowerManager*>& columns);

/// The screen pixels over which a dragged figure is held at world (x, y): where the ray from the main
/// camera meets the movement surface at that point.
glm::vec2 DragPointer(glm::vec2 worldXY);

}  // namespace content
