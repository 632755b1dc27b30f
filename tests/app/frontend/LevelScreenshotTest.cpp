/*
 * Plays real levels headless, writes a screenshot, loads the PNG back with SDL_image and checks
 * pixels where the live camera says things should be. The screen size is set before the session is
 * made and equals the picture size, so projected points are pixel positions. Prepare must succeed
 * before Begin, and time is stepped before the picture is taken. The session stays alive while the
 * picture is read, because the expected places come from its objects. Projected y counts up from
 * the bottom and picture rows count down from the top, hence the `kHeight - 1 - y` conversions.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/frontend/Screenshot.h"
#include "combat/Character.h"
#include "content/Bands.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace app::frontend {

namespace {

// Rows are `pitch` bytes apart, which may exceed width times pixel size. The value starts at zero
// because a 24-bit surface fills only three of its four bytes. The caller must keep x and y inside
// the surface.
SDL_Color PixelOf(SDL_Surface* s, int x, int y) {
  Uint32 value = 0;
  std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// `e` holds channels from 0 to 1, rounded to bytes before comparing: 0.5 gives 127.5 + 0.5 = 128.
// Alpha is not compared.
bool Near(SDL_Color c, glm::vec4 e, int tolerance) {
  auto near = [tolerance](int a, float b) {
    return std::abs(a - static_cast<int>(b * 255.0f + 0.5f)) <= tolerance;
  };
  return near(c.r, e.x) && near(c.g, e.y) && near(c.b, e.z);
}

// The fourth level as the game draws it offscreen one second in, before play.
TEST(LevelScreenshotTest, ALevelShowsItsBandSkyItsFloorsAndItsLevelNumber) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 360;
  engine::Screen::SetSize(kWidth, kHeight);
  Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_004.csv";
  options.serviceSettings = QuietServices();
  GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.Prepare(&error)) << error;
  ASSERT_TRUE(session.Begin(&error)) << error;
  session.runtime().StepSeconds(1.0);

  // The process id in the name keeps test processes running side by side from overwriting each
  // other's picture.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("stackfall-level-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(frontend::WriteScreenshot(session.runtime(), png.string(), kWidth, kHeight, &error)) << error;
  SDL_Surface* shot = IMG_Load(png.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  ASSERT_EQ(shot->w, kWidth);

  const content::Band& band = content::Bands()[0];  // level index 0: the first band
  EXPECT_TRUE(Near(PixelOf(shot, 5, 0), band.skyTop, 12)) << "the sky's top colour at the top row";

  // The bottom floor of the last enemy column, where the camera projects its middle.
  const std::vector<TowerManager*> columns = engine::World::FindObjectsOfType<TowerManager>();
  // The last column is taken as an enemy one, so there must be another column besides it.
  ASSERT_GE(columns.size(), 2u);
  const Tower* floor = columns.back()->towerDatas[0].tower.Get();
  ASSERT_NE(floor, nullptr);
  // Halfway between the floor's own position and its end position, so the sample falls inside the
  // block and not on an edge.
  const glm::vec3 middle = (floor->transform()->position() + floor->endPos->position()) * 0.5f;
  const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(middle + glm::vec3(0, 0, 1.0f));
  const SDL_Color block = PixelOf(shot, static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  // Flat shading darkens a face, never changes its hue: the enemy floors' red leads.
  EXPECT_GT(block.r, block.g + 40) << "an enemy floor block where the camera sees it";
  EXPECT_GT(block.r, block.b + 40);

  // The level number: white text in the middle of the top band of the screen.
  int white = 0;
  // Searches rows 0 to 59 and columns 213 to 425, counting pixels whose three channels are all at
  // least 245. A count is used because the exact shape of the digits does not matter here.
  for (int y = 0; y < kHeight / 6; ++y) {
    for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x) white += Near(PixelOf(shot, x, y), {1, 1, 1, 1}, 10);
  }
  EXPECT_GT(white, 100) << "the level text is drawn";
  SDL_FreeSurface(shot);
  std::filesystem::remove(png);
}

// An upright phone screen: the whole level is in the picture, and no health pill reaches into the floor
// above its figure (where the red of that floor would show it).
TEST(LevelScreenshotTest, UprightEveryColumnShowsAndHealthPillsStayUnderTheFloorAbove) {
  constexpr int kWidth = 450;
  constexpr int kHeight = 800;
  engine::Screen::SetSize(kWidth, kHeight);
  Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_002.csv";
  options.serviceSettings = QuietServices();
  GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.Prepare(&error)) << error;
  ASSERT_TRUE(session.Begin(&error)) << error;
  session.runtime().StepSeconds(1.5);
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("stackfall-upright-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(frontend::WriteScreenshot(session.runtime(), png.string(), kWidth, kHeight, &error)) << error;
  SDL_Surface* shot = IMG_Load(png.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  const engine::Camera& camera = *engine::Camera::main();

  for (const Tower* floor : engine::World::FindObjectsOfType<Tower>()) {
    // Both sides of a floor are projected, and only x is tested: a narrow picture would cut
    // columns off at the left or right.
    for (const float side : {-2.2f, 2.2f}) {
      const glm::vec3 p =
          camera.WorldToScreenPoint(floor->transform()->position() + glm::vec3(side, 0.1f, 0.5f));
      EXPECT_GE(p.x, 0.0f) << floor->gameObject()->name;
      EXPECT_LE(p.x, static_cast<float>(kWidth)) << floor->gameObject()->name;
    }
  }

  // A red floor fails the first limit, so any dark pixel above the edge must come from a pill.
  auto dark = [](SDL_Color c) { return c.r < 50 && c.g < 40 && c.b < 50; };  // the pill, not a red floor
  int checked = 0;
  for (const Character* figure : engine::World::FindObjectsOfType<Character>()) {
    // Only enemies standing in a tower's slot have a floor edge to measure against.
    if (figure->slotType != SlotType::Enemy || !figure->currentSlot || !figure->currentSlot->tower) continue;
    const glm::vec3 top = figure->currentSlot->tower->endPos->position();
    // The end position of the figure's own floor is the height where the floor above begins; its
    // projection gives the row that the pill must not cross.
    const glm::vec3 edge = camera.WorldToScreenPoint({figure->position().x, top.y, top.z + 0.45f});
    const int edgeRow = kHeight - 1 - static_cast<int>(edge.y);
    const int x = static_cast<int>(camera.WorldToScreenPoint(figure->healtText->transform()->position()).x);
    int above = 0;
    int below = 0;
    // Takes 17 columns by 6 rows, 102 samples, on each side of the edge. With edgeRow 300 it reads
    // rows 293 to 298 above and 302 to 307 below; rows 299 to 301 are left out so that rounding of
    // the edge cannot decide the result.
    for (int dx = -8; dx <= 8; ++dx) {
      for (int dy = 1; dy <= 6; ++dy) {
        above += dark(PixelOf(shot, x + dx, edgeRow - dy - 1)) ? 1 : 0;
        below += dark(PixelOf(shot, x + dx, edgeRow + dy + 1)) ? 1 : 0;
      }
    }
    EXPECT_EQ(above, 0) << figure->gameObject()->name << " at " << figure->position().y;
    // Shows that a pill really is there; without it, a missing pill would pass the check above.
    EXPECT_GT(below, 10) << "the pill of " << figure->gameObject()->name << " sits just under the edge";
    ++checked;
  }
  // Guards against the loop passing because it skipped every figure.
  EXPECT_GE(checked, 4);
  SDL_FreeSurface(shot);
  std::filesystem::remove(png);
}

}  // namespace

}  // namespace app::frontend
