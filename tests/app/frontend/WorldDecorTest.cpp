#include "app/frontend/WorldDecor.h"

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "content/FloorCatalogue.h"
#include "engine/GameObject.h"

namespace app::frontend {
namespace {

// One floor of each skin as the catalogue lays it out (a root, its "Meshs", the skin's renderer with body
// and trim materials), alone on the ground, straight in front of the camera.
class WorldDecorTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    OpenScene(320, 180);
    AddCamera({0, 2.5f, -9}, {0, 1.5f, 0}, {0.5f, 0.7f, 1, 1}, {0.8f, 0.9f, 1, 1});
  }

  std::vector<SDL_Color> DrawFloor(const content::TowerSkin& skin) {
    engine::GameObject* root = engine::World::NewGameObject("Floor");
    engine::GameObject* meshs = engine::World::NewGameObject("Meshs", root->transform());
    engine::GameObject* object = engine::World::NewGameObject("Mesh " + skin.towerName, meshs->transform());
    auto* r = object->AddComponent<engine::MeshRenderer>();
    r->shape = skin.shape;
    // One size and one pair of colours for all: what tells them apart is each skin's own detail.
    const content::TowerSkin& first = content::TowerSkins().front();
    r->size = {content::kFloorWidth, 2.2f, content::kFloorDepth};
    r->center = {0, 1.1f, content::kBlockCentreZ};
    r->sharedMaterials = {Colored(first.body), Colored(first.trim)};
    drawer->Draw(320, 180);
    std::vector<SDL_Color> pixels;
    for (int y = 40; y < 150; ++y)
      for (int x = 100; x < 220; ++x) pixels.push_back(target->Pixel(x, y));
    engine::World::Destroy(root);
    runtime.StepFrame();
    return pixels;
  }
};

TEST_F(WorldDecorTest, EverySkinOfTheCatalogueLooksDifferent) {
  std::vector<std::vector<SDL_Color>> seen;
  for (const content::TowerSkin& skin : content::TowerSkins()) seen.push_back(DrawFloor(skin));
  const std::vector<content::TowerSkin>& skins = content::TowerSkins();
  for (std::size_t a = 0; a < seen.size(); ++a) {
    for (std::size_t b = a + 1; b < seen.size(); ++b) {
      int differing = 0;
      for (std::size_t i = 0; i < seen[a].size(); ++i) differing += Near(seen[a][i], seen[b][i], 30) ? 0 : 1;
      EXPECT_GT(differing, 50) << skins[a].towerName << " and " << skins[b].towerName;
    }
  }
}

}  // namespace
}  // namespace app::frontend
