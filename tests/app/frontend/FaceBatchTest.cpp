#include "app/frontend/FaceBatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "OffscreenFixture.h"

namespace app::frontend {
namespace {

class FaceBatchTest : public testing::OffscreenFixture {
 protected:
  void SetUp() override {
    Open(200, 100);
    SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target->renderer());
    batch.Begin(glm::perspectiveLH_NO(glm::radians(60.0f), 2.0f, 0.3f, 100.0f), 0.3f, 200, 100);
  }

  // A square of half-size `half` facing the camera at depth z, centred on (x, y).
  void Square(float x, float y, float z, float half, glm::vec4 color) {
    const std::vector<glm::vec3> points{
        {x - half, y - half, z}, {x - half, y + half, z}, {x + half, y + half, z}, {x + half, y - half, z}};
    batch.Add(points, color);
  }

  FaceBatch batch;
};

TEST_F(FaceBatchTest, NearerFacesCoverFartherOnesWhateverTheOrderOfAdding) {
  Square(0, 0, 2, 0.3f, {1, 0, 0, 1});
  Square(0, 0, 5, 2.0f, {0, 0, 1, 1});
  ASSERT_TRUE(batch.Draw(target->backend()));
  EXPECT_TRUE(Near(target->Pixel(100, 50), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(target->Pixel(100, 25), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(target->Pixel(2, 2), {0, 0, 0, 255}));
}

TEST_F(FaceBatchTest, ViewPointsLandWhereTheProjectionPutsThem) {
  // A small square up and to the right: x = 1 at depth 2 is 1 / (2 tan 30 deg * 2) of half the width right.
  Square(1.0f, 0.5f, 2.0f, 0.05f, {0, 1, 0, 1});
  batch.Draw(target->backend());
  const float focal = 1.0f / std::tan(glm::radians(30.0f));
  const int px = static_cast<int>((1.0f + 1.0f * focal / 2.0f / 2.0f) * 100.0f);
  const int py = static_cast<int>((1.0f - 0.5f * focal / 2.0f) * 50.0f);
  EXPECT_TRUE(Near(target->Pixel(px, py), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(target->Pixel(100, 50), {0, 0, 0, 255}));
}

TEST_F(FaceBatchTest, FacesBehindTheCameraAreDroppedAndCrossingOnesCut) {
  Square(0, 0, -2, 1.0f, {1, 1, 1, 1});
  EXPECT_EQ(batch.FaceCount(), 0u);
  // A floor running from behind the camera to far ahead below it: only the part ahead is drawn.
  const std::vector<glm::vec3> floor{{-50, -1, -10}, {-50, -1, 60}, {50, -1, 60}, {50, -1, -10}};
  batch.Add(floor, {1, 1, 0, 1});
  ASSERT_EQ(batch.FaceCount(), 1u);
  ASSERT_TRUE(batch.Draw(target->backend()));
  EXPECT_TRUE(Near(target->Pixel(100, 95), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(target->Pixel(100, 10), {0, 0, 0, 255}));
}

TEST_F(FaceBatchTest, TranslucentFacesBlendAndInvisibleOnesAreSkipped) {
  Square(0, 0, 2, 1.0f, {1, 1, 1, 0});
  EXPECT_EQ(batch.FaceCount(), 0u);
  Square(0, 0, 2, 1.0f, {1, 1, 1, 0.5f});
  batch.Draw(target->backend());
  const SDL_Color c = target->Pixel(100, 50);
  EXPECT_NEAR(c.r, 128, 3);
}

}  // namespace
}  // namespace app::frontend
