/*
 * Compares drawing recorded between BeginFrame and EndFrame with the same drawing done call by
 * call. A seeded generator makes up a random frame, which goes once to the fixture's target inside
 * such a frame and once to a second target of equal size with no frame open, and then every pixel
 * is compared. Smaller tests cover the clip that remains after a frame and index lists that must
 * be refused. Pixels of the held target are read after EndFrame, because its drawing may be
 * withheld until then.
 */
#include "app/frontend/SdlFrameQueue.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "app/frontend/Painter.h"
#include "app/frontend/SdlTextRenderer.h"

namespace app::frontend {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The same drawing made twice: through a frame the target holds until its end (and draws without what is
// painted over later), and call by call. Every pixel must come out the same.
class SdlFrameQueueTest : public testing::OffscreenFixture {
 protected:
  void SetUp() override {
    Open(kWidth, kHeight);
    std::string error;
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use this
    // target without a null check.
    direct = OffscreenTarget::Create(kWidth, kHeight, &error);
    ASSERT_TRUE(direct) << error;
  }

  // A random frame of every kind of call the drawing path makes, with large opaque panels late in it so
  // that much of the earlier drawing is covered.
  static void DrawFrame(SdlDrawTarget& target, TextRenderer& text, unsigned seed) {
    // The seed alone decides the frame, so two calls with the same seed issue the same calls.
    // Nothing read from the target may steer a choice here, or the two drawings would part ways.
    std::mt19937 random(seed);
    auto uniform = [&random](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto whole = [&](float lo, float hi) { return std::floor(uniform(lo, hi)); };
    auto color = [&](bool opaque) {
      return glm::vec4{uniform(0, 1), uniform(0, 1), uniform(0, 1), opaque ? 1.0f : uniform(0.1f, 0.9f)};
    };
    Painter painter(target);
    painter.FillRect({0, 0, kWidth, kHeight}, {0.3f, 0.5f, 0.8f, 1.0f});
    constexpr int kCalls = 160;
    for (int i = 0; i < kCalls; ++i) {
      // Of the 160 calls, those with i from 121 to 159 pick among cases 0 to 2 only: panels, text
      // and clips. The earlier ones pick among nine values, where 8 falls to the default.
      const bool late = i > kCalls * 3 / 4;
      switch (random() % (late ? 3 : 9)) {
        case 0: {  // an opaque panel, in whole pixels or rounded
          // Panels may start up to 40 pixels left of or above the target and may run past its
          // right and bottom edges, so cover that is cut by the border is tried too.
          const PixelRect r{whole(-40, kWidth), whole(-40, kHeight), whole(20, 200), whole(20, 150)};
          if (random() % 2 == 0) {
            painter.FillRect(r, color(true));
          } else {
            painter.FillRoundedRect(r, uniform(0, 40), color(true));
          }
          break;
        }
        case 1:  // translucent text at fractional places
          text.Draw(random() % 2 ? "Level 12" : "PLAY", uniform(8, 40), color(false),
                    {uniform(-20, kWidth), uniform(-20, kHeight), uniform(20, 120), uniform(10, 50)},
                    TextAnchor::Center, false, static_cast<int>(random() % 2));
          break;
        case 2:  // a clip, or none
          if (random() % 2 == 0) {
            // The clip starts in the upper left quarter of the target but can be up to 319 wide
            // and 199 high, so it may reach beyond the target.
            const PixelRect clip{whole(0, kWidth / 2), whole(0, kHeight / 2), whole(40, kWidth),
                                 whole(40, kHeight)};
            painter.SetClip(&clip);
          } else {
            painter.SetClip(nullptr);
          }
          break;
        case 3: {  // rows off whole pixels, opaque or blended
          std::vector<PixelRect> rows;
          for (int k = 0; k < 6; ++k)
            rows.push_back(
                {uniform(-30, kWidth), uniform(-30, kHeight), uniform(0.5f, 90), uniform(0.5f, 12)});
          const bool opaque = random() % 2 == 0;
          // The last argument asks for blending, so it is the reverse of opaque: rows with alpha 1
          // are drawn without it.
          target.FillRects(rows, ToRgba8(color(opaque)), !opaque);
          break;
        }
        case 4:  // a wide translucent band (drawn as a faded copy)
          painter.FillRect({whole(-50, kWidth), whole(-20, kHeight), whole(160, 400), whole(4, 80)},
                           color(false));
          break;
        case 5:  // a gradient
          painter.FillGradient(
              {uniform(-20, kWidth), uniform(-20, kHeight), uniform(10, 200), uniform(10, 120)}, color(true),
              color(random() % 2 == 0));
          break;
        case 6: {  // a batch of faces as one call, some quads upright rectangles (drawn as rectangles)
          std::vector<DrawVertex> vertices;
          std::vector<int> indices;
          // Opaque faces without blending, as the world's faces come, or a mix.
          const bool opaque = random() % 2 == 0;
          for (int f = 0; f < 12; ++f) {
            // In a mixed batch about two faces in three are opaque. When the whole batch is
            // opaque, the short circuit skips the random draw, which is harmless because both
            // targets take the same branch.
            const Rgba8 c = ToRgba8(color(opaque || random() % 3 != 0));
            const int base = static_cast<int>(vertices.size());
            const glm::vec2 at{uniform(-60, kWidth + 20), uniform(-60, kHeight + 20)};
            const glm::vec2 size{uniform(2, 90), uniform(2, 70)};
            const unsigned shape = random() % 4;
            if (shape < 2) {
              // Upright, or a hair off it.
              const glm::vec2 nudge{shape == 0 ? 0.0f : uniform(-0.3f, 0.3f), 0.0f};
              for (glm::vec2 p :
                   {at, at + glm::vec2{size.x, 0} + nudge, at + size, at + glm::vec2{0, size.y}})
                vertices.push_back({p, c});
            } else {
              // Three corners stay within the first 60% of the size and the third may lie anywhere
              // in it, so the quads can be slanted, dented or crossed.
              for (int k = 0; k < 4; ++k)
                vertices.push_back(
                    {at + glm::vec2{uniform(0, size.x), uniform(0, size.y)} * (k == 2 ? 1.0f : 0.6f), c});
            }
            // The two triangles share the edge from base to base + 2. For the second face base is
            // 4, which gives 4, 5, 6 and 4, 6, 7.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
          }
          // An opaque batch is never blended. A mixed one is blended half the time, so translucent
          // colours are also drawn with blending off.
          target.DrawTriangles(vertices, indices, !opaque && random() % 2 == 0);
          break;
        }
        case 7: {  // a polygon
          const glm::vec2 c{uniform(0, kWidth), uniform(0, kHeight)};
          const float r = uniform(3, 80);
          const glm::vec2 points[] = {c + glm::vec2{-r, 0}, c + glm::vec2{0, -r * 0.7f}, c + glm::vec2{r, 0},
                                      c + glm::vec2{0, r}};
          painter.FillPolygon(points, color(random() % 2 == 0));
          break;
        }
        default:  // a disc
          painter.FillCircle({uniform(0, kWidth), uniform(0, kHeight)}, uniform(2, 60),
                             color(random() % 2 == 0));
          break;
      }
    }
    // The clip outlives the frame, so one left set would keep the next seed's background fill from
    // covering the whole target.
    painter.SetClip(nullptr);
  }

  // Gets no BeginFrame, so it stands for drawing call by call.
  std::unique_ptr<OffscreenTarget> direct;
};

TEST_F(SdlFrameQueueTest, AHeldFrameDrawsTheSamePixelsAsCallByCall) {
  std::string error;
  // An SDL texture belongs to the renderer that made it, so each target needs a text renderer of
  // its own.
  auto heldText = SdlTextRenderer::Open(target->renderer(), &error, &target->backend());
  ASSERT_TRUE(heldText) << error;
  auto directText = SdlTextRenderer::Open(direct->renderer(), &error, &direct->backend());
  ASSERT_TRUE(directText) << error;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    target->backend().BeginFrame(kWidth, kHeight);
    DrawFrame(target->backend(), *heldText, seed);
    target->backend().EndFrame();
    DrawFrame(direct->backend(), *directText, seed);
    // Differing pixels are counted and checked once per seed, so a bad frame gives one failure
    // with its seed instead of up to 64000.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const SDL_Color a = target->Pixel(x, y), b = direct->Pixel(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(SdlFrameQueueTest, AFrameLeavesTheClipAsItWasLastSet) {
  SdlDrawTarget& backend = target->backend();
  const PixelRect clip{10, 20, 30, 40};
  backend.BeginFrame(kWidth, kHeight);
  backend.SetClip(&clip);
  // The fill asks for the whole target, yet red may appear only from (10, 20) on; (9, 20) lies one
  // pixel left of the clip and must stay without red.
  backend.FillRect({0, 0, kWidth, kHeight}, {255, 0, 0, 255}, false);
  backend.EndFrame();
  SDL_Rect set{};
  SDL_RenderGetClipRect(target->renderer(), &set);
  EXPECT_EQ(SDL_RenderIsClipEnabled(target->renderer()), SDL_TRUE);
  EXPECT_EQ(set.x, 10);
  EXPECT_EQ(set.y, 20);
  EXPECT_EQ(set.w, 30);
  EXPECT_EQ(set.h, 40);
  EXPECT_EQ(target->Pixel(10, 20).r, 255);
  EXPECT_EQ(target->Pixel(9, 20).r, 0);
}

TEST_F(SdlFrameQueueTest, IndicesTheRendererRefusesAreRefusedInAFrame) {
  // Three vertices allow the indices 0 to 2, so 3 is one past the end, and four indices do not
  // make whole triangles. Inside a frame the refusal must come from the call itself, since the
  // caller reads its result before EndFrame.
  const DrawVertex v[] = {{{0, 0}, {}}, {{10, 0}, {}}, {{0, 10}, {}}};
  const int outside[] = {0, 1, 3};
  const int partial[] = {0, 1, 2, 0};
  target->backend().BeginFrame(kWidth, kHeight);
  EXPECT_FALSE(target->backend().DrawTriangles(v, outside, false));
  EXPECT_FALSE(target->backend().DrawTriangles(v, partial, false));
  target->backend().EndFrame();
  EXPECT_FALSE(target->backend().DrawTriangles(v, outside, false)) << "as call by call";
}

}  // namespace
}  // namespace app::frontend
