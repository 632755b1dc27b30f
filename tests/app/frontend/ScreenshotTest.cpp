#include "app/frontend/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>

#include "SceneFixture.h"
#include "engine/ui/Text.h"

namespace app::frontend {
namespace {

const engine::Color kTop{0.2f, 0.4f, 0.9f, 1};
const engine::Color kBottom{1.0f, 0.7f, 0.3f, 1};
const engine::Color kBlock{0.9f, 0.1f, 0.1f, 1};
const engine::Color kLabel{1.0f, 1.0f, 0.0f, 1};

SDL_Color PixelOf(SDL_Surface* s, int x, int y) {
  Uint32 value = 0;
  std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool Close(SDL_Color c, engine::Color e, int tolerance = 8) {
  auto near = [tolerance](int a, float b) {
    return std::abs(a - static_cast<int>(b * 255.0f + 0.5f)) <= tolerance;
  };
  return near(c.r, e.x) && near(c.g, e.y) && near(c.b, e.z);
}

// A level as the screenshot sees it: a sky, a floor block in front of the camera, the level text on top.
class ScreenshotTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    // SDL is not running: the screenshot starts it on the dummy driver by itself.
    engine::Screen::SetSize(320, 180);
    runtime.Scenes().CreateEmptyScene("Level");
    camera = AddCamera({0, 3, -8}, {0, 0, 0}, kTop, kBottom);
    AddShape("Floor", engine::MeshShape::Box, {0, 0, 0}, {4, 1, 2}, kBlock);
    engine::Canvas* canvas = AddCanvas();
    auto* text = AddElement(canvas, "LevelText", {640, 640}, {600, 100})->AddComponent<engine::Text>();
    text->text = "LEVEL 1";
    text->fontSize = 80;
    text->color = kLabel;
    path = std::filesystem::temp_directory_path() / ("stackfall-shot-" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    std::filesystem::remove(path);
    testing::SceneFixture::TearDown();
  }

  engine::Camera* camera = nullptr;
  std::filesystem::path path;
};

TEST_F(ScreenshotTest, WritesAPngShowingTheSkyTheFloorBlockAndTheLevelText) {
  std::string error;
  ASSERT_TRUE(WriteScreenshot(runtime, path.string(), 320, 180, &error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  ASSERT_EQ(png->w, 320);
  ASSERT_EQ(png->h, 180);

  // The sky: its top colour in the top row, its bottom colour in the bottom row, away from the block.
  EXPECT_TRUE(Close(PixelOf(png, 5, 0), kTop));
  EXPECT_TRUE(Close(PixelOf(png, 5, 179), kBottom));

  // The block where the camera projects its centre: the block's red, shaded (no sky blue in it).
  const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
  const SDL_Color block = PixelOf(png, static_cast<int>(centre.x), 179 - static_cast<int>(centre.y));
  EXPECT_GT(block.r, 100);
  EXPECT_LT(block.g, 40);
  EXPECT_LT(block.b, 40);

  // The level text: yellow glyph pixels inside its rectangle (top of the screen), none in the sky elsewhere.
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (!Close(PixelOf(png, x, y), kLabel, 30)) continue;
      const bool inRect = y >= 180 - 690 / 4 && y <= 180 - 590 / 4 && x >= 340 / 4 && x <= 940 / 4;
      (inRect ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
  SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsNamedInTheError) {
  std::string error;
  EXPECT_FALSE(WriteScreenshot(runtime, "/nonexistent-dir/shot.png", 320, 180, &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST_F(ScreenshotTest, RefusesASizeOutsideTheLimits) {
  std::string error;
  EXPECT_FALSE(WriteScreenshot(runtime, path.string(), 0, 180, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScreenshotSize, ParsesWidthByHeight) {
  EXPECT_EQ(ParseSize("1280x720"), glm::ivec2(1280, 720));
  EXPECT_EQ(ParseSize("320X180"), glm::ivec2(320, 180));
  for (const char* bad :
       {"", "1280", "x720", "1280x", "0x10", "10x-5", "12a0x720", "9000x10", "1280x720x3"}) {
    EXPECT_EQ(ParseSize(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace app::frontend
