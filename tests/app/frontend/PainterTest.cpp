/*
 * Fills translucent shapes over a plain grey frame in an offscreen target and reads the pixels
 * back. Half-transparent ink reveals overdraw: a pixel painted twice comes out darker than one
 * painted once, and a missed one stays grey. Clear has to run before each case, or the shape would
 * blend with the previous one.
 */
#include "app/frontend/Painter.h"

#include <utility>

#include "OffscreenFixture.h"

namespace app::frontend {
namespace {

// Translucent shapes over a plain background: every pixel inside is blended exactly once (no seam where
// the parts of a shape meet, whichever way a part is drawn), and nothing reaches outside the shape.
class PainterTest : public testing::OffscreenFixture {
 protected:
  void SetUp() override { Open(600, 400); }

  void Clear() {
    SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target->renderer(), 200, 200, 200, 255);
    SDL_RenderClear(target->renderer());
  }
};

TEST_F(PainterTest, TranslucentShapesBlendEachPixelOnceAndStayInside) {
  const glm::vec4 ink{0.0f, 0.0f, 0.4f, 0.5f};
  // Blue is 200 * 0.5 + 0.4 * 255 * 0.5 = 151. A second coat would take red from 100 to 50, far
  // outside the tolerance of 2.
  const SDL_Color blended{100, 100, 151, 255};  // 200 * 0.5 + ink * 0.5
  const SDL_Color background{200, 200, 200, 255};
  const struct {
    const char* name;
    PixelRect box;
    float radius;
  } cases[] = {
      {"small rectangle", {10.3f, 20.6f, 50.0f, 30.0f}, 0.0f},
      {"large rectangle", {40.0f, 30.0f, 500.0f, 300.0f}, 0.0f},
      {"small rounded", {10.0f, 10.0f, 120.0f, 60.0f}, 20.0f},
      {"large rounded", {20.4f, 15.0f, 540.0f, 360.0f}, 80.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Painter painter(target->backend());
    painter.FillRoundedRect(c.box, c.radius, ink);
    // Edges are expected at the nearest whole pixel: x 10.3 with width 50 covers columns 10 to 59,
    // and y 20.6 with height 30 covers rows 21 to 50.
    const int left = static_cast<int>(c.box.x + 0.5f), top = static_cast<int>(c.box.y + 0.5f);
    const int right = static_cast<int>(c.box.x + c.box.w + 0.5f) - 1;
    const int bottom = static_cast<int>(c.box.y + c.box.h + 0.5f) - 1;
    // Leaves out the outermost rows of a rounded shape, 6 at each end for a radius of 20.
    const int inset = static_cast<int>(c.radius * 0.3f);
    int wrong = 0;
    for (int y = top + inset; y <= bottom - inset; ++y) {
      for (int x = left; x <= right; ++x) {
        // The arc runs through these corner squares, so their pixels may be inside, outside or
        // partly covered and are not judged.
        const bool inCorner =
            (y < top + c.radius || y > bottom - c.radius) && (x < left + c.radius || x > right - c.radius);
        if (!inCorner && !Near(target->Pixel(x, y), blended, 2)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels inside not blended exactly once";
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    for (const auto& [x, y] : {std::pair{left - 1, midY}, std::pair{right + 1, midY},
                               std::pair{midX, top - 1}, std::pair{midX, bottom + 1}}) {
      // One pixel beyond each side must be untouched, hence the tolerance of 0.
      EXPECT_TRUE(Near(target->Pixel(x, y), background, 0)) << "outside at " << x << "," << y;
    }
    const SDL_Color corner = target->Pixel(left, top);
    EXPECT_TRUE(Near(corner, c.radius > 0.0f ? background : blended, 2)) << "the corner pixel";
  }
}

}  // namespace
}  // namespace app::frontend
