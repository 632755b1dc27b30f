#include "app/frontend/TutorialHandDrawer.h"

#include "SceneFixture.h"
#include "engine/ui/Image.h"
#include "ui/GG_UI_Tutorial.h"

namespace app::frontend {
namespace {

const SDL_Color kSkin{255, 219, 184, 255};

// A 320x180 target (a quarter of the 1280x720 canvas): a tutorial overlay whose hand rests at the middle,
// and opaque panels across the middle of the screen, drawn before or after the overlay.
class TutorialHandDrawerTest : public testing::SceneFixture {
 protected:
  void SetUp() override { OpenScene(320, 180); }

  void AddOverlay(engine::Canvas* canvas) {
    engine::GameObject* overlay = AddElement(canvas, "GG_UI_Tutorial", {640, 360}, {1280, 720});
    auto* tutorial = overlay->AddComponent<GG_UI_Tutorial>();
    engine::GameObject* hand = engine::World::NewGameObject("Hand", overlay->transform());
    hand->transform()->SetPosition({160, 90, 0});  // screen pixels, origin bottom-left
    tutorial->hand = hand->transform();
  }
  // Short of the full height, so it is drawn at once rather than faded in as a dimming backdrop.
  void AddPanel(engine::Canvas* canvas) {
    AddElement(canvas, "Panel", {640, 360}, {1280, 600})->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  }
  int SkinShown() {
    drawer->Draw(320, 180);
    return CountNear(kSkin, {140, 60, 60, 60}, 20);
  }
};

TEST_F(TutorialHandDrawerTest, TheHandIsOverWhatCameBeforeItsOverlayAndUnderWhatComesAfter) {
  engine::Canvas* canvas = AddCanvas();
  AddPanel(canvas);  // the level map: built before the overlay
  AddOverlay(canvas);
  EXPECT_GT(SkinShown(), 20) << "the hand shows over a panel drawn before its overlay";

  AddPanel(canvas);  // the shop: opened above the overlay
  EXPECT_EQ(SkinShown(), 0) << "a panel drawn after the overlay covers the hand";
}

TEST_F(TutorialHandDrawerTest, ACanvasSortedAboveCoversTheHand) {
  AddOverlay(AddCanvas(0));
  EXPECT_GT(SkinShown(), 20);
  AddPanel(AddCanvas(100));
  EXPECT_EQ(SkinShown(), 0);
}

}  // namespace
}  // namespace app::frontend
