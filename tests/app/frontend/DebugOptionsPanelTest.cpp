// The debug options panel over the window: F1 opens it in a debug build and it draws over the game.
#include "app/frontend/DebugOptionsPanel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frontend/WindowHost.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "sdk/DebugOptionsRegistry.h"

namespace app::frontend {
namespace {

// Only the event type and key code are filled in; the modifiers and the scancode stay zero.
SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// The colours of the window's top-left quarter, where the panel opens.
std::vector<Uint32> TopLeft(SDL_Renderer* renderer) {
  const SDL_Rect area{0, 0, 320, 180};
  std::vector<Uint32> pixels(static_cast<std::size_t>(area.w * area.h));
  // The last argument is the row length in bytes, four for each ARGB pixel. This reads what has
  // been drawn so far, so call it after Draw.
  SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
  return pixels;
}

class DebugOptionsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when video starts, so it is set before any window opens; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    runtime.Scenes().CreateEmptyScene("Panel");
    sdk::DebugOption action;
    action.name = "AddCoins";
    action.displayName = "Add 1000 Coins";
    action.category = "Debug Menu";
    action.action = [] {};
    sdk::DebugOptionsRegistry::Register({action});
  }
  void TearDown() override {
    // The registry and the debug flag are shared by the whole process, so both are reset for the
    // tests that follow.
    sdk::DebugOptionsRegistry::Clear();
    engine::Debug::SetDebugBuild(false);
  }
  std::unique_ptr<WindowHost> Open(bool debugBuild) {
    // The flag is set before the window opens, so the host sees the right kind of build from the
    // start. On failure the result is null and callers must check it.
    engine::Debug::SetDebugBuild(debugBuild);
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    std::string error;
    std::unique_ptr<WindowHost> host = WindowHost::Open(options, &error);
    if (!host) ADD_FAILURE() << error;
    return host;
  }
  engine::Runtime runtime;
};

TEST_F(DebugOptionsPanelTest, F1OpensThePanelOverTheGameAndClosesItAgain) {
  std::unique_ptr<WindowHost> host = Open(true);
  ASSERT_TRUE(host);
  host->UpdateViewport();
  host->Draw(nullptr);
  // The runtime is not stepped between the draws, so the game's picture stays the same and any
  // difference from this one comes from the panel.
  const std::vector<Uint32> game = TopLeft(host->renderer());
  EXPECT_FALSE(host->DebugPanelTakes(Key(SDLK_a))) << "closed, the game sees every key";
  EXPECT_TRUE(host->DebugPanelTakes(Key(DebugOptionsPanel::kToggleKey)));
  host->Draw(nullptr);
  EXPECT_NE(TopLeft(host->renderer()), game) << "the panel draws over the game";
  EXPECT_TRUE(host->DebugPanelTakes(Key(DebugOptionsPanel::kToggleKey)));
  host->Draw(nullptr);
  EXPECT_EQ(TopLeft(host->renderer()), game);
}

// The same option is registered as in the other test, so only the build flag differs, and the
// toggle key is left to the game.
TEST_F(DebugOptionsPanelTest, AReleaseBuildHasNoPanel) {
  std::unique_ptr<WindowHost> host = Open(false);
  ASSERT_TRUE(host);
  EXPECT_FALSE(host->DebugPanelTakes(Key(DebugOptionsPanel::kToggleKey)));
}

}  // namespace
}  // namespace app::frontend
