#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine {
class Material;
}  // namespace engine
class LevelManager;

namespace content {

/// The look of one band of twelve levels: enemy floors, enemy figures and the sky's two colours.
struct Band {
  glm::vec4 enemyTower;
  glm::vec4 enemy;
  glm::vec4 skyTop;
  glm::vec4 skyBottom;
};

/// The band table, in band order (level index / 12, modulo its length).
const std::vector<Band>& Bands();

/// A fresh sky material of `band`: its "_TopColor" and "_BottomColor" (and `color`, the bottom colour).
std::shared_ptr<engine::Material> MakeSkyMaterial(const Band& band, int bandIndex);

/// Fills the band tables of `manager` from Bands(): one sky per band, the floor and figure colours, and two
/// fresh shared materials (enemy floors, enemy figures) in band 0's colours.
void ApplyBandTables(LevelManager& manager);

}  // namespace content
