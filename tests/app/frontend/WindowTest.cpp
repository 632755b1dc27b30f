#include "app/frontend/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlEvents.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app::frontend {
namespace {

using testing::PushKey;
using testing::PushMouse;

engine::Button* AddButton(engine::Canvas* canvas, const char* name, glm::vec2 at, int* clicks) {
  engine::GameObject* go = engine::World::NewGameObject(name, canvas->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = glm::vec2{0.0f};
  rt->anchoredPosition = at;
  rt->sizeDelta = {200, 100};
  auto* button = go->AddComponent<engine::Button>();
  button->onClickName = name;
  button->onClick = [clicks] { ++*clicks; };
  return button;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Screen::SetSize(1280, 720);
  }
  engine::Runtime runtime;
};

// The whole loop on SDL's dummy display: a click reaches the button under it, Escape presses the panel's
// close button, and the engine's screen follows the window.
TEST_F(WindowTest, ClicksAndEscapeReachTheWidgetsThroughTheFrameLoop) {
  runtime.Scenes().CreateEmptyScene("Window");
  auto* canvas = engine::World::NewGameObject("Canvas")->AddComponent<engine::Canvas>();
  int plays = 0;
  int closes = 0;
  AddButton(canvas, "PLAYGAME", {640, 360}, &plays);
  AddButton(canvas, "CLOSEPANEL", {200, 600}, &closes);
  int frame = 0;
  long engineFrames = 0;
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.quitRequested = [&] {
    ++frame;
    engineFrames = runtime.Clock().frameCount;
    // Window coordinates: the middle of a 640x360 window is the middle of the 1280x720 canvas.
    if (frame == 1) PushMouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    if (frame == 2) PushMouse(SDL_MOUSEBUTTONUP, 322, 181);
    if (frame == 3) PushKey(SDLK_ESCAPE);
    return frame >= 5;
  };
  ASSERT_TRUE(RunWindow(runtime, options, nullptr));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engineFrames, 5);
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 360);
  EXPECT_FALSE(runtime.drawHook) << "the window's draw hook is removed when it closes";
}

TEST_F(WindowTest, EscapeTwiceQuitsWhenNoPanelCanClose) {
  runtime.Scenes().CreateEmptyScene("Window");
  int frame = 0;
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.quitRequested = [&] {
    ++frame;
    if (frame == 1 || frame == 2) PushKey(SDLK_ESCAPE);
    return frame >= 100;
  };
  ASSERT_TRUE(RunWindow(runtime, options, nullptr));
  EXPECT_EQ(frame, 2) << "the second Escape ends the loop before another frame";
}

TEST_F(WindowTest, StopsWhenTheGameAsksToQuit) {
  runtime.Scenes().CreateEmptyScene("Window");
  int frame = 0;
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.quitRequested = [&] {
    if (++frame == 3) engine::Application::Quit();
    return frame >= 100;
  };
  ASSERT_TRUE(RunWindow(runtime, options, nullptr));
  EXPECT_EQ(frame, 3);
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ClearQuitRequest();
}

TEST_F(WindowTest, GivesOneLineWhyWhenThereIsNoDisplayAndPrintsNothing) {
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  std::string error;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(RunWindow(runtime, WindowOptions{}, &error));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(runtime.Clock().frameCount, 0) << "no frame ran";
}

}  // namespace
}  // namespace app::frontend
