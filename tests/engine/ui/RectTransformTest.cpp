/*
 * Checks how Canvas turns screen pixels into units and how RectTransform derives its rectangles
 * from anchors, pivot, position and size. The scale factor fixes the canvas size, the parent's
 * rectangle then places the child, and transform scale is applied around the pivot. WorldRect
 * gives the result in canvas units, ScreenRect in pixels, and rect the unscaled layout rectangle
 * measured from the element's own pivot.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionByHeight) {
  // 1080 / 720 gives 1.5 pixels per unit, and 1920 / 1.5 gives the width of 1280.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  ExpectRect(canvas->rect(), {0, 0, 1280, 720});
  {
    // 2340 / 720 = 3.25, which leaves only about 332 units of width. Fitting the width instead
    // gives 1080 / 1280 = 0.84375 and a height of about 2773 units. The scope's end brings back
    // the 1920 x 1080 screen for the checks after it.
    ScreenSizeScope phone(1080, 2340);  // portrait: the canvas keeps 720 units of height
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.25f);
    ExpectRect(canvas->rect(), {0, 0, 1080.0f / 3.25f, 720});
    canvas->fitReferenceWidth = true;  // now the 1280 units of width fit and the canvas grows taller
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1080.0f / 1280.0f);
    ExpectRect(canvas->rect(), {0, 0, 1280, 2340.0f * 1280.0f / 1080.0f});
  }
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f) << "a landscape screen still scales by height";
  canvas->fitReferenceWidth = false;
  // A height of 0 cannot be divided by, so the factor falls back to 1 and a unit is a pixel.
  canvas->referenceResolution = {0, 0};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "no reference height: pixels";
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionInTheCanvas) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // Size is the anchor span times the parent's size plus sizeDelta; the pivot sits at its share of
  // that span, moved by anchoredPosition. For the top bar the width is 1280 + 0 and the height 0 +
  // 100; its pivot lies at y = 720, the bar's upper edge, so the bar starts at 620.
  const Case cases[] = {
      {"defaults: centred 100 x 100",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {590, 310, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
      {"top right corner, pivot at its own top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {200, 50},
       {1070, 660, 200, 50}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 60}, {30, 40, 50, 60}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
      {"stretched and moved", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {5, 5, 1280, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* element = Element(c.what);
    element->anchorMin = c.anchorMin;
    element->anchorMax = c.anchorMax;
    element->pivot = c.pivot;
    element->anchoredPosition = c.anchoredPosition;
    element->sizeDelta = c.sizeDelta;
    ExpectRect(element->WorldRect(), c.expected);
    const Rect& e = c.expected;
    ExpectRect(element->ScreenRect(), {e.x * 1.5f, e.y * 1.5f, e.width * 1.5f, e.height * 1.5f});
    // Measured from the pivot, the default element runs from (-50, -50) with size 100 x 100,
    // wherever it stands on the canvas.
    ExpectRect(element->rect(), {-c.pivot.x * e.width, -c.pivot.y * e.height, e.width, e.height});
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentRectAndItsScale) {
  RectTransform* panel = Element("panel");
  panel->sizeDelta = {400, 200};  // (440, 260) to (840, 460), pivot at (640, 360)
  // An object without a RectTransform in between is passed over.
  GameObject* group = World::NewGameObject("group", panel->transform());
  RectTransform* corner = Element("corner", group->transform());
  // All three at zero pin the child's lower left corner to the panel's, at (440, 260), so later
  // shifts come from the panel's scale alone.
  corner->anchorMin = corner->anchorMax = corner->pivot = {0, 0};
  corner->sizeDelta = {100, 50};
  ExpectRect(corner->WorldRect(), {440, 260, 100, 50});
  EXPECT_EQ(corner->canvas(), canvas);

  // Halving around the pivot (640, 360) brings the left edge from 440 to 540 and the bottom from
  // 260 to 310. The child shrinks with it and stays in the corner.
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(panel->WorldRect(), {540, 310, 200, 100});
  ExpectRect(corner->WorldRect(), {540, 310, 50, 25});
  ExpectRect(corner->rect(), {0, 0, 100, 50});  // the layout rectangle ignores scale

  corner->transform()->SetLocalScale({-1, 1, 1});
  // Mirrored around its pivot at (540, 310), and still of positive size.
  ExpectRect(corner->WorldRect(), {490, 310, 50, 25});

  panel->transform()->SetLocalScale({0, 0, 0});
  // A parent scaled to zero must give a width of exactly 0; a NaN from dividing by that scale
  // would fail here.
  EXPECT_EQ(corner->WorldRect().width, 0.0f);
}

TEST_F(RectTransformTest, TheCanvasObjectIsTheWholeCanvasAndNoCanvasMeansPixels) {
  RectTransform* own = canvas->gameObject()->AddComponent<RectTransform>();
  // This size must have no effect: on the canvas object itself the rectangle is the canvas's.
  own->sizeDelta = {10, 10};
  ExpectRect(own->WorldRect(), {0, 0, 1280, 720});
  ExpectRect(own->ScreenRect(), {0, 0, 1920, 1080});

  RectTransform* loose = World::NewGameObject("loose")->AddComponent<RectTransform>();
  EXPECT_EQ(loose->canvas(), nullptr);
  // Without a canvas the screen acts as the parent at one pixel per unit: the centre (960, 540)
  // less half of 100 gives (910, 490), the same in both rectangles.
  ExpectRect(loose->WorldRect(), {910, 490, 100, 100});
  ExpectRect(loose->ScreenRect(), {910, 490, 100, 100});
}

}  // namespace
}  // namespace engine
