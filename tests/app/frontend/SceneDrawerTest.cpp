/*
 * Builds small engine scenes, draws them into an offscreen target and judges the result by pixel
 * colour. A test places objects, lets the camera project a world point to a pixel and reads that
 * pixel. At draws a new frame on each call, so a change made between two calls shows in the
 * second. Bursts and labels have no single sure pixel, so those tests draw once and count matching
 * pixels in an area.
 */
#include "app/frontend/SceneDrawer.h"

#include "SceneFixture.h"
#include "app/frontend/SdlColor.h"
#include "engine/ParticleSystem.h"
#include "engine/TextMesh.h"
#include "engine/ui/Image.h"

namespace app::frontend {
namespace {

const engine::Color kSky{0.5f, 0.7f, 1.0f, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

class SceneDrawerTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    OpenScene(320, 180);
    // Both sky colours are the same, so the empty background has one colour at every height and
    // can be compared with kSky anywhere.
    camera = AddCamera({0, 4, -10}, {0, 0, 0}, kSky, kSky);
  }
  // Window pixel of a world point, as the camera projects it.
  SDL_Point PixelOf(glm::vec3 world) {
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    // Projected y counts up from the bottom; 179 is the last row of the 180-row scene opened in
    // SetUp, and the two must change together.
    return {static_cast<int>(p.x), 179 - static_cast<int>(p.y)};
  }
  SDL_Color At(glm::vec3 world) {
    const SDL_Point p = PixelOf(world);
    return DrawAndRead(p.x, p.y);
  }
  // Shading darkens the leading channel, so it needs only to pass 100 while the other two stay
  // near zero.
  static bool Reddish(SDL_Color c) { return c.r > 100 && c.g < 30 && c.b < 30; }
  static bool Greenish(SDL_Color c) { return c.g > 100 && c.r < 30 && c.b < 30; }

  engine::Camera* camera = nullptr;
};

TEST_F(SceneDrawerTest, AFigureStandingOnTheBackOfABlockIsDrawnOverTheBlock) {
  // The block's top face reaches behind the figure; the painter's order must still put the figure on top.
  AddShape("Floor", engine::MeshShape::Box, {0, 0, 0}, {4, 1, 3}, kRed);
  // The figure's centre lies farther from the camera than the block's, about 11.0 against 10.8, so
  // sorting whole objects by distance would paint the block over it.
  AddShape("Figure", engine::MeshShape::Capsule, {0, 1.0f, 0.6f}, {0.4f, 1.0f, 0.4f}, kGreen);
  // Near its feet, where the top face behind it covers the same pixels.
  EXPECT_TRUE(Greenish(At({0, 0.7f, 0.4f})));
  EXPECT_TRUE(Reddish(At({0, 0, -1.5f})));
}

TEST_F(SceneDrawerTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
  engine::MeshRenderer* box = AddShape("Box", engine::MeshShape::Box, {0, 0, 0}, {2, 2, 2}, kRed);
  // Proves that the box covers this pixel; otherwise the sky checks below would pass without
  // hiding anything.
  ASSERT_TRUE(Reddish(At({0, 0, -1})));
  box->SetEnabled(false);
  EXPECT_TRUE(Near(At({0, 0, -1}), ToSdl(kSky)));
  // Switched back on so that the next check depends on the inactive object alone.
  box->SetEnabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_TRUE(Near(At({0, 0, -1}), ToSdl(kSky)));
}

TEST_F(SceneDrawerTest, FacesAreShadedByTheirDirectionAndTheMaterialColourIsReadEachFrame) {
  engine::MeshRenderer* box = AddShape("Box", engine::MeshShape::Box, {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
  const SDL_Color top = At({0, 1, 0});
  const SDL_Color front = At({0, 0, -1});
  // The material is white, so the pixel is the shade factor itself scaled to 255.
  EXPECT_EQ(top.r, std::lround(SceneDrawer::Shade({0, 1, 0}) * 255));
  EXPECT_EQ(front.r, std::lround(SceneDrawer::Shade({0, 0, -1}) * 255));
  EXPECT_GT(top.r, front.r);
  // A locked floor darkens its material; the next frame shows it.
  box->sharedMaterial()->color = {0.5f, 0.5f, 0.5f, 1};
  // The colour was changed after earlier draws, so a drawer that kept the old one would give twice
  // this value.
  EXPECT_EQ(At({0, 1, 0}).r, std::lround(SceneDrawer::Shade({0, 1, 0}) * 0.5f * 255));
}

TEST_F(SceneDrawerTest, ChildrenFollowTheirParentsTransform) {
  engine::GameObject* parent = engine::World::NewGameObject("Figure");
  parent->transform()->SetPosition({2, 0, 0});
  engine::MeshRenderer* head = AddShape("Head", engine::MeshShape::Sphere, {0, 0, 0}, {1, 1, 1}, kGreen);
  head->transform()->SetParent(parent->transform(), false);
  // The parent at (2, 0, 0) plus the local (0, 1, 0) puts the head at (2, 1, 0); ignoring the
  // parent would draw it at (0, 1, 0).
  head->transform()->SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(Greenish(At({2, 1, 0})));
  EXPECT_FALSE(Greenish(At({0, 1, 0})));
}

TEST_F(SceneDrawerTest, APlayingBurstShowsItsColourAndIsGoneWhenItEnds) {
  engine::GameObject* go = engine::World::NewGameObject("Confetti");
  go->transform()->SetPosition({0, 0, 0});
  auto* burst = go->AddComponent<engine::ParticleSystem>();
  burst->color = kRed;
  burst->burstCount = 60;
  burst->lifetime = 1.0f;
  burst->speed = 2.0f;
  burst->Play();
  // Gives the particles time to leave the emitter. The later step brings the total to 1.2 seconds,
  // past the lifetime of 1.0.
  runtime.StepSeconds(0.2);
  drawer->Draw(320, 180);
  EXPECT_GT(CountNear({255, 0, 0, 255}, {0, 0, 320, 180}, 60), 20);
  runtime.StepSeconds(1.0);
  ASSERT_FALSE(burst->isPlaying());
  drawer->Draw(320, 180);
  EXPECT_EQ(CountNear({255, 0, 0, 255}, {0, 0, 320, 180}, 60), 0);
}

TEST_F(SceneDrawerTest, ABurstIsDrawnOverTheInterfaceThatDimsTheWorld) {
  auto* burst = engine::World::NewGameObject("Confetti")->AddComponent<engine::ParticleSystem>();
  burst->color = kRed;
  burst->burstCount = 60;
  burst->Play();
  engine::Canvas* canvas = AddCanvas();
  // An opaque black sheet centred at (640, 360): red that is still visible must have been drawn
  // after the interface.
  AddElement(canvas, "Backdrop", {640, 360}, {1280, 720})->AddComponent<engine::Image>()->color = {0, 0, 0,
                                                                                                   1};
  runtime.StepSeconds(0.2);
  drawer->Draw(320, 180);
  EXPECT_GT(CountNear({255, 0, 0, 255}, {0, 0, 320, 180}, 60), 20);
}

TEST_F(SceneDrawerTest, ALabelIsDrawnAtItsProjectedPosition) {
  engine::GameObject* go = engine::World::NewGameObject("Health");
  go->transform()->SetPosition({-2, 1, 0});
  auto* label = go->AddComponent<engine::TextMesh>();
  label->text = "120";
  label->fontSize = 1.0f;
  label->color = {1, 1, 0, 1};
  drawer->Draw(320, 180);
  const SDL_Point p = PixelOf({-2, 1, 0});
  // The text must lie in a 50 by 24 pixel box around the projected point; the next check rules out
  // stray yellow elsewhere on the right.
  EXPECT_GT(CountNear({255, 255, 0, 255}, {p.x - 25, p.y - 12, 50, 24}), 20);
  EXPECT_EQ(CountNear({255, 255, 0, 255}, {160, 0, 160, 180}), 0) << "nothing of it on the right half";
}

TEST_F(SceneDrawerTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
  // The box stands where the camera was looking, so the centre pixel would be red if the scene
  // were still drawn.
  camera->gameObject()->SetActive(false);
  AddShape("Box", engine::MeshShape::Box, {0, 0, 0}, {2, 2, 2}, kRed);
  EXPECT_TRUE(Near(DrawAndRead(160, 90), ToSdl(SceneDrawer::kBackground)));
}

}  // namespace
}  // namespace app::frontend
