#include "content/Bands.h"

#include <fmt/format.h>

#include "engine/Material.h"
#include "level/LevelManager.h"

namespace content {

namespace {

constexpr glm::vec4 Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

const std::vector<Band>& Bands() {
  static const std::vector<Band> bands = {
      // Dusk red: crimson towers under an orange evening sky.
      {Rgb(178, 52, 58), Rgb(214, 64, 69), Rgb(255, 140, 90), Rgb(255, 214, 160)},
      // Violet night: plum towers under a deep blue sky.
      {Rgb(112, 62, 160), Rgb(150, 86, 206), Rgb(40, 44, 110), Rgb(124, 108, 200)},
      // Forest: dark green towers under a pale morning sky.
      {Rgb(44, 120, 72), Rgb(60, 160, 92), Rgb(120, 200, 230), Rgb(226, 246, 214)},
      // Desert: ochre towers under a hazy sand sky.
      {Rgb(190, 128, 40), Rgb(226, 150, 44), Rgb(246, 196, 110), Rgb(252, 238, 200)},
      // Glacier: steel blue towers under a cold cyan sky.
      {Rgb(52, 104, 170), Rgb(70, 132, 214), Rgb(150, 220, 246), Rgb(236, 250, 255)},
      // Ember: charcoal towers under a smouldering sky.
      {Rgb(72, 64, 70), Rgb(226, 96, 40), Rgb(90, 30, 40), Rgb(240, 120, 60)},
      // Candy: magenta towers under a pink and mint sky.
      {Rgb(196, 56, 140), Rgb(236, 80, 170), Rgb(255, 170, 210), Rgb(190, 250, 220)},
  };
  return bands;
}

std::shared_ptr<engine::Material> MakeSkyMaterial(const Band& band, int bandIndex) {
  auto sky = std::make_shared<engine::Material>();
  sky->name = fmt::format("Sky {}", bandIndex);
  sky->color = band.skyBottom;
  sky->SetColor("_TopColor", band.skyTop);
  sky->SetColor("_BottomColor", band.skyBottom);
  return sky;
}

void ApplyBandTables(LevelManager& manager) {
  const std::vector<Band>& bands = Bands();
  manager.skyboxes.clear();
  manager.clrs_EnemyTower.clear();
  manager.clrs_Enemy.clear();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    manager.skyboxes.push_back(MakeSkyMaterial(bands[i], static_cast<int>(i)));
    manager.clrs_EnemyTower.push_back(bands[i].enemyTower);
    manager.clrs_Enemy.push_back(bands[i].enemy);
  }
  manager.mat_enemyTower = std::make_shared<engine::Material>();
  manager.mat_enemyTower->name = "Enemy Tower";
  manager.mat_enemyTower->color = bands.front().enemyTower;
  manager.mat_enemy = std::make_shared<engine::Material>();
  manager.mat_enemy->name = "Enemy";
  manager.mat_enemy->color = bands.front().enemy;
}

}  // namespace content
