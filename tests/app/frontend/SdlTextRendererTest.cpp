/*
 * Tests text measuring, alignment and caching on a 200x100 offscreen target. Sizes are read from
 * Measure, placement from the pixels drawn, and the cache limits from the counts kept after many
 * frames, each closed with EndFrame.
 */
#include "app/frontend/SdlTextRenderer.h"

#include "OffscreenFixture.h"

namespace app::frontend {
namespace {

class SdlTextRendererTest : public testing::OffscreenFixture {
 protected:
  void SetUp() override {
    Open(200, 100);
    std::string error;
    text = SdlTextRenderer::Open(target->renderer(), &error);
    ASSERT_TRUE(text) << error;
  }
  void TearDown() override {
    // The text renderer was opened on the target's renderer, so it is released before the base
    // fixture tears down.
    text.reset();
    OffscreenFixture::TearDown();
  }
  std::unique_ptr<SdlTextRenderer> text;
};

TEST_F(SdlTextRendererTest, LineHeightSetsTheSizeAndAlignmentThePlace) {
  const glm::ivec2 small = text->Measure("120", 20.0f);
  const glm::ivec2 large = text->Measure("120", 40.0f);
  EXPECT_NEAR(small.y, 20, 2);
  EXPECT_NEAR(large.y, 40, 2);
  EXPECT_NEAR(large.x, 2 * small.x, 3);
  EXPECT_EQ(text->Measure("", 20.0f), glm::ivec2(0, 0));

  SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
  SDL_RenderClear(target->renderer());
  text->Draw("8888", 30.0f, {1, 1, 1, 1}, {0, 0, 200, 100}, TextAnchor::Right, false);
  int left = 0;
  int right = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (target->Pixel(x, y).r > 128) ++(x < 100 ? left : right);
  // With right alignment in a box 200 wide, four digits of line height 30 must fit in the right
  // half, leaving columns 0 to 99 dark.
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 50);
}

TEST_F(SdlTextRendererTest, LabelsThatChangeSizeEveryFrameKeepMemoryBounded) {
  for (int frame = 0; frame < 400; ++frame) {
    // Every frame brings a new string, and the line height runs from 10 to 209 twice, so a cache
    // that dropped nothing would grow with each frame.
    text->Draw(std::to_string(frame), 10.0f + static_cast<float>(frame % 200), {1, 1, 1, 1}, {0, 0, 200, 100},
               TextAnchor::Center, false, 1);
    text->EndFrame();
  }
  EXPECT_LE(text->cachedTexts(), 2u * 31u);
  // About 170 distinct point sizes, each plain and outlined, snap to about 60 rungs.
  EXPECT_LE(text->openFonts(), 2u * 70u) << "sizes snap to a ladder";
}

}  // namespace
}  // namespace app::frontend
