/*
 * Builds small canvases in a scene, draws them offscreen and reads single pixels or counts pixels
 * of a colour to check stacking, visibility, fills, button looks, panel entrances, text, sliders
 * and toggles. Elements are placed in canvas units with y upwards, while pixels are read with y
 * downwards, so each expected point is divided by four and its y taken from 180. Changes to a
 * component show only after the next Draw, and the drawer remembers panels from one Draw to the
 * next, so the order of draws matters.
 */
#include "app/frontend/CanvasDrawer.h"

#include "SceneFixture.h"
#include "app/frontend/SdlColor.h"
#include "app/frontend/UiInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app::frontend {
namespace {

const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

// A 320x180 target shows a 1280x720 canvas at a quarter of its units.
class CanvasDrawerTest : public testing::SceneFixture {
 protected:
  void SetUp() override { OpenScene(320, 180); }

  // The position is the image's centre, measured from the parent's lower-left corner. An image at
  // (640, 500) on a canvas is centred on target pixel (160, 55), as 500 / 4 is 125 and 180 - 125
  // is 55. The returned pointer is borrowed from the scene.
  engine::Image* AddImage(engine::Component* parent, glm::vec2 at, glm::vec2 size, engine::Color color) {
    auto* image = AddElement(parent, "Image", at, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }
};

TEST_F(CanvasDrawerTest, CanvasesStackBySortingOrderAndChildrenOverParents) {
  // The canvas with the higher order is added first, so drawing in order of creation would put it
  // underneath and fail the test.
  engine::Canvas* over = AddCanvas(5);
  engine::Canvas* under = AddCanvas(0);
  AddImage(over, {640, 360}, {200, 200}, kRed);
  engine::Image* panel = AddImage(under, {640, 360}, {800, 400}, kBlue);
  AddImage(panel, {100, 100}, {100, 100}, {0, 1, 0, 1});
  drawer->Draw(320, 180);
  EXPECT_TRUE(Near(target->Pixel(160, 90), {255, 0, 0, 255})) << "the higher canvas is on top";
  // Pixel x 80 is canvas x 320, inside the panel's 240 to 1040 but left of the red square, which
  // starts at 540.
  EXPECT_TRUE(Near(target->Pixel(80, 90), {0, 0, 255, 255}));
  // The child at (100, 100) of a panel whose corner is at canvas (240, 160): canvas (340, 260).
  EXPECT_TRUE(Near(target->Pixel(85, 180 - 65), {0, 255, 0, 255})) << "a child is drawn over its parent";
}

TEST_F(CanvasDrawerTest, InactiveElementsAndDisabledCanvasesAreSkipped) {
  engine::Canvas* canvas = AddCanvas();
  engine::Image* image = AddImage(canvas, {640, 360}, {400, 400}, kRed);
  image->gameObject()->SetActive(false);
  drawer->Draw(320, 180);
  EXPECT_TRUE(Near(target->Pixel(160, 90), ToSdl(SceneDrawer::kBackground)));
  // The image is switched on again first, so the second check depends on the canvas alone.
  image->gameObject()->SetActive(true);
  canvas->SetEnabled(false);
  drawer->Draw(320, 180);
  EXPECT_TRUE(Near(target->Pixel(160, 90), ToSdl(SceneDrawer::kBackground)));
}

TEST_F(CanvasDrawerTest, FillAmountDrawsOnlyTheLeftPart) {
  engine::Image* bar = AddImage(AddCanvas(), {640, 360}, {800, 80}, kRed);
  bar->fillAmount = 0.25f;
  drawer->Draw(320, 180);
  // The bar spans x 60..260 on the target; a quarter of it is 60..110.
  EXPECT_TRUE(Near(target->Pixel(70, 90), {255, 0, 0, 255}));
  // Pixel 130 is past the filled part but still within the bar's full width, so the unfilled rest
  // must leave the background showing.
  EXPECT_TRUE(Near(target->Pixel(130, 90), ToSdl(SceneDrawer::kBackground)));
}

TEST_F(CanvasDrawerTest, ButtonsLookPressedWhileHeldAndGreyWhenNotInteractable) {
  engine::Image* image = AddImage(AddCanvas(), {640, 360}, {400, 200}, {0.2f, 0.8f, 0.3f, 1});
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  UiInput pointer;
  engine::InputState input;
  // The press is given in target pixels: the button's centre (640, 360) becomes (160, 90), which
  // is the middle row counted from either edge.
  input.PointerPress({640 / 4, 360 / 4});
  pointer.Update(input);
  ASSERT_EQ(pointer.pressedButton(), button);

  // The comma operator draws first and then reads the pixel. The button is already held here, but
  // without the pointer passed to Draw it keeps its idle look.
  const SDL_Color idle = (drawer->Draw(320, 180), target->Pixel(160, 90));
  drawer->Draw(320, 180, &pointer);
  const SDL_Color pressed = target->Pixel(160, 90);
  button->interactable = false;
  drawer->Draw(320, 180);
  const SDL_Color greyed = target->Pixel(160, 90);

  EXPECT_TRUE(Near(idle, ToSdl(image->color)));
  EXPECT_TRUE(Near(pressed, ToSdl(CanvasDrawer::ButtonTint(image->color, true, true))));
  EXPECT_LT(pressed.g, idle.g);
  // The greyed face is partly transparent over the background.
  const engine::Color grey = CanvasDrawer::ButtonTint(image->color, false, false);
  // Red and green start at 0.2 and 0.8, so finding them equal means the tint has removed the hue.
  EXPECT_NEAR(grey.x, grey.y, 1e-6f);
  // This is the alpha blend written out: the face's colour times its alpha, plus the background
  // times what the alpha leaves over.
  const engine::Color seen = grey * grey.w + SceneDrawer::kBackground * (1.0f - grey.w);
  EXPECT_TRUE(Near(greyed, ToSdl(seen)));
}

TEST_F(CanvasDrawerTest, APanelThatAppearsSlidesAndFadesInButOneThereFromTheStartStaysPut) {
  engine::Canvas* canvas = AddCanvas();
  engine::Image* first = AddImage(canvas, {320, 360}, {400, 400}, kRed);
  first->sprite = "panel";
  engine::Image* later = AddImage(canvas, {960, 360}, {400, 400}, kBlue);
  later->sprite = "panel";
  later->gameObject()->SetActive(false);
  // Just inside the top edge of each panel (canvas y 560 is window row 40 of 180).
  auto topOf = [this](int x) { return target->Pixel(x, 45); };
  EXPECT_TRUE(Near(DrawAndRead(80, 45), ToSdl(kRed))) << "shown on the first frame: already there";

  for (const char* round : {"first showing", "shown again"}) {
    SCOPED_TRACE(round);
    later->gameObject()->SetActive(true);
    drawer->Draw(320, 180);
    EXPECT_FALSE(Near(topOf(240), ToSdl(kBlue))) << "it starts below its place, faded out";
    EXPECT_TRUE(Near(topOf(80), ToSdl(kRed))) << "the other panel does not move";
    // One draw falls early in the entrance, then a full entrance length passes, so the last draw
    // comes after its end whatever the constant's value.
    runtime.StepSeconds(0.1);
    drawer->Draw(320, 180);
    runtime.StepSeconds(PanelFinish::kEntranceSeconds);
    EXPECT_TRUE(Near(DrawAndRead(240, 45), ToSdl(kBlue))) << "in place once its entrance is over";
    later->gameObject()->SetActive(false);
    // The drawer has to see a frame without the panel; without this draw the next round would not
    // count as a new appearance.
    drawer->Draw(320, 180);
  }
}

TEST_F(CanvasDrawerTest, TextIsDrawnInItsColourAtTheCanvasScale) {
  auto* text = AddElement(AddCanvas(), "Coins", {640, 360}, {1200, 200})->AddComponent<engine::Text>();
  text->text = "12.3k";
  text->color = {1, 1, 0, 1};
  text->fontSize = 40;
  drawer->Draw(320, 180);
  // At quarter scale a font size of 40 is about 10 pixels and 120 about 30. Counting over the
  // whole target makes the result independent of where the glyphs land.
  const int small = CountNear({255, 255, 0, 255}, {0, 0, 320, 180});
  text->fontSize = 120;
  drawer->Draw(320, 180);
  const int large = CountNear({255, 255, 0, 255}, {0, 0, 320, 180});
  EXPECT_GT(small, 20);
  EXPECT_GT(large, small * 4) << "three times the size is about nine times the ink";
}

TEST_F(CanvasDrawerTest, SliderAndToggleShowTheirValues) {
  engine::Canvas* canvas = AddCanvas();
  auto* slider = AddElement(canvas, "Volume", {640, 500}, {800, 40})->AddComponent<engine::Slider>();
  auto* toggle = AddElement(canvas, "Haptics", {640, 200}, {80, 80})->AddComponent<engine::Toggle>();
  slider->SetValue(0.75f);
  drawer->Draw(320, 180);
  // The slider covers pixels 60 to 260, so a value of 0.75 ends the fill at 210: x 160 is filled
  // and x 255 is bare track.
  const SDL_Color fill = target->Pixel(60 + 100, 180 - 125);   // inside the first three quarters
  const SDL_Color track = target->Pixel(60 + 195, 180 - 125);  // in the last quarter, past the knob
  EXPECT_GT(fill.g, 150);
  EXPECT_LT(track.g, 100);
  // The counted area is exactly the toggle's 20 by 20 pixels. The toggle has not been set yet, so
  // this also shows that a new one starts switched on, and the count is kept because the next draw
  // repaints the target.
  const int checkOn = CountNear({77, 204, 102, 255}, {150, 120, 20, 20});
  toggle->SetIsOn(false);
  drawer->Draw(320, 180);
  EXPECT_GT(checkOn, 10);
  EXPECT_EQ(CountNear({77, 204, 102, 255}, {150, 120, 20, 20}), 0);
}

}  // namespace
}  // namespace app::frontend
