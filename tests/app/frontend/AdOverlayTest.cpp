/*
 * Runs the desktop ad service through a banner and an interstitial and checks the drawn pixels and
 * which presses the overlay keeps from the game; a second suite holds the banner's rectangle
 * against the buttons of a started level. The fixture installs the service for the whole process,
 * stepping the runtime moves its simulated time on, and each draw or press then reads the
 * service's current state. Service settings, the installed service and the screen size are shared
 * by all tests in the process, so they are put back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/frontend/AdOverlay.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/OffscreenFixture.h"
#include "app/frontend/Painter.h"
#include "app/frontend/SdlTextRenderer.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "sdk/DesktopAdMediation.h"
#include "sdk/ServiceSettings.h"

namespace app::frontend {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class AdOverlayTest : public frontend::testing::OffscreenFixture {
 protected:
  void SetUp() override {
    Open(kWidth, kHeight);
    std::string error;
    // A fill rate of 1 and a display failure rate of 0 make every load and showing succeed; with
    // chance left in, the pixel checks could fail from one run to the next.
    ASSERT_TRUE(sdk::ServiceSettings::SetOverrides(
        {"ads.banner.fillRate=1", "ads.interstitial.fillRate=1", "ads.interstitial.displayFailureRate=0"},
        &error));
    engine::Random::InitState(1);
    runtime.Scenes().CreateEmptyScene("test");
    sdk::InstallMediation(std::make_unique<sdk::DesktopAdMediation>());
    // A borrowed pointer: the service belongs to the installation above, so it must not be used
    // once TearDown installs null.
    ads = sdk::DesktopMediation();
    text = frontend::SdlTextRenderer::Open(target->renderer(), &error);
    ASSERT_TRUE(text) << error;
  }
  void TearDown() override {
    // The text renderer was opened on the target's renderer, so it is released before the base
    // fixture tears down.
    text.reset();
    sdk::InstallMediation(nullptr);
    sdk::ServiceSettings::ClearOverrides();
    OffscreenFixture::TearDown();
  }
  void DrawOverlay() {
    // Clearing to opaque black gives the checks a known ground: a black pixel afterwards means the
    // overlay painted nothing there.
    SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target->renderer());
    frontend::Painter painter(target->backend());
    frontend::AdOverlay::Draw(painter, *text, kWidth, kHeight);
  }
  // A left-button press of the window at `at`, where the overlay sees it.
  std::optional<glm::vec2> Press(glm::vec2 at) const {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return InputMapper::PressPoint(e, viewport);
  }

  engine::Runtime runtime;
  sdk::DesktopAdMediation* ads = nullptr;
  std::unique_ptr<frontend::TextRenderer> text;
  // The two size pairs are equal, so layout coordinates can be passed to Press without scaling.
  const frontend::Viewport viewport{kWidth, kHeight, kWidth, kHeight};
};

TEST_F(AdOverlayTest, AShownInterstitialCoversTheScreenWithItsCloseControlAndTheBannerSitsBelow) {
  ads->CreateBanner("ban", sdk::BannerPosition::BottomCenter);
  ads->ShowBanner("ban");
  ads->LoadInterstitial("inter");
  // The loads get two seconds of simulated time, so the test does not wait in real time.
  runtime.StepSeconds(2.0);
  const frontend::AdOverlay::Layout layout = frontend::AdOverlay::LayoutFor(kWidth, kHeight);
  DrawOverlay();
  EXPECT_TRUE(Near(target->Pixel(5, kHeight - 3), {255, 255, 255, 255})) << "the white banner at the bottom";
  EXPECT_TRUE(Near(target->Pixel(kWidth / 2, 5), {0, 0, 0, 255})) << "nothing over the game above it";

  ads->ShowInterstitial("inter");
  DrawOverlay();
  const SDL_Color card = target->Pixel(static_cast<int>(layout.card.x + 12),
                                       static_cast<int>(layout.card.y + layout.card.h / 2));
  EXPECT_TRUE(Near(card, {242, 158, 46, 255}, 8)) << "the advertisement's card";
  const PixelRect& close = layout.closeButton;
  EXPECT_TRUE(Near(target->Pixel(static_cast<int>(close.x + 3), static_cast<int>(close.y + close.h / 2)),
                   {255, 255, 255, 255}, 20))
      << "the close control";
  // TakesPointer acts on the press as well as answering. The point (10, 10) lies outside the close
  // control, so the press is taken but the advertisement stays, even after the next frame.
  EXPECT_TRUE(frontend::AdOverlay::TakesPointer(Press({10, 10}), viewport)) << "the game gets no press";
  runtime.StepFrame();
  EXPECT_TRUE(ads->Shown()) << "a press beside the close control is a click";

  // A press in the middle of the close control is still taken by the overlay, and it ends the
  // advertisement at once, with no frame stepped in between. The same (10, 10) press as before is
  // then refused, which shows that only the shown interstitial held the pointer.
  EXPECT_TRUE(
      frontend::AdOverlay::TakesPointer(Press({close.x + close.w / 2, close.y + close.h / 2}), viewport));
  EXPECT_FALSE(ads->Shown());
  EXPECT_FALSE(frontend::AdOverlay::TakesPointer(Press({10, 10}), viewport))
      << "the game has its pointer back";
}

}  // namespace

}  // namespace app::frontend

namespace app::frontend {
namespace {

// The banner along the bottom edge leaves every button of a level's start clear (the shop button sits
// lowest), on a landscape and on upright screens.
TEST(AdBannerLayoutTest, TheBannerCoversNoButtonOfALevelInEitherOrientation) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{450, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The size is set before the session is prepared, so the level starts at the same size that
    // LayoutFor is asked about below.
    engine::Screen::SetSize(width, height);
    Options options;
    options.headless = true;
    options.levelFile = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";
    options.serviceSettings = QuietServices();
    GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Prepare(&error)) << error;
    ASSERT_TRUE(session.Begin(&error)) << error;
    session.runtime().StepSeconds(1.0);
    const PixelRect banner = AdOverlay::LayoutFor(width, height).banner;
    // On a screen 720 high, a banner starting at y 620 from the top would give 100 here, and a
    // button passes when its lower edge is at 100 or higher.
    const float bannerTop = static_cast<float>(height) - banner.y;  // from the bottom edge, as rects are
    // Counting the compared buttons keeps the test from passing on an empty list, where the loop
    // would check nothing.
    int checked = 0;
    for (const engine::Button* button : engine::UI::VisibleButtons()) {
      const auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
      // The developer tool's handle in the corner is no player's button.
      if (rect == nullptr || button->onClickName == "OpenDevTool") continue;
      EXPECT_GE(rect->ScreenRect().y, bannerTop) << button->onClickName;
      ++checked;
    }
    EXPECT_GE(checked, 2) << "PLAY and the shop button at least";
  }
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace app::frontend
