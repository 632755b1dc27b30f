/*
 * Runs the complete window loop on SDL's dummy driver and checks that queued events reach widgets
 * and the game. The quitRequested callback serves as the script: RunWindow calls it after each
 * engine frame, where it counts frames, pushes SDL events for the next one and decides when to
 * stop. Results are then read from click counters, the clock, the screen size and the hero's slot.
 * The video driver variable, screen size and quit request are shared by the whole process, so
 * tests that change them must put them back.
 */
#include "app/frontend/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "app/GameSession.h"
#include "combat/Character.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"

namespace app::frontend {
namespace {

using testing::PushKey;
using testing::PushMouse;

engine::Button* AddButton(engine::Canvas* canvas, const char* name, glm::vec2 at, int* clicks) {
  engine::GameObject* go = engine::World::NewGameObject(name, canvas->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  // With both anchors at the lower left corner, the position is the button's centre in canvas
  // units, so each button reaches 100 to either side and 50 up and down.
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
  // SDL reads this variable when its video part starts, so it must be set before RunWindow. The
  // last argument replaces any value already there.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override {
    // One test names a driver that does not exist, and the loop resizes the engine's screen;
    // neither may leak into the next test.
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
    // Read on every call, so the value left is that of the fifth and last call. It equals 5
    // because a frame has run before each call.
    engineFrames = runtime.Clock().frameCount;
    // Window coordinates: the middle of a 640x360 window is the middle of the 1280x720 canvas.
    if (frame == 1) PushMouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    // The release is slightly off the press. At two canvas units per window pixel it lands near
    // (644, 358), still well inside the button.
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

// Two quick clicks on two buttons reach SDL before one frame runs: each click is read where it happened,
// the second in the next frame.
TEST_F(WindowTest, ClicksQueuedWithinOneFrameKeepTheirPlacesAndTheirOrder) {
  runtime.Scenes().CreateEmptyScene("Window");
  auto* canvas = engine::World::NewGameObject("Canvas")->AddComponent<engine::Canvas>();
  int left = 0;
  int right = 0;
  AddButton(canvas, "LEFT", {300, 360}, &left);
  AddButton(canvas, "RIGHT", {980, 360}, &right);
  int frame = 0;
  std::vector<int> seen;
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.quitRequested = [&] {
    // The tens digit counts left clicks and the ones digit right clicks, so a single number shows
    // both counts and their order.
    seen.push_back(left * 10 + right);
    if (++frame == 1) {
      // Window x 150 and 490 double to canvas x 300 and 980, the centres of the two buttons.
      PushMouse(SDL_MOUSEBUTTONDOWN, 150, 180);
      PushMouse(SDL_MOUSEBUTTONUP, 150, 180);
      PushMouse(SDL_MOUSEBUTTONDOWN, 490, 180);
      PushMouse(SDL_MOUSEBUTTONUP, 490, 180);
    }
    return frame >= 4;
  };
  ASSERT_TRUE(RunWindow(runtime, options, nullptr));
  // The first call sees 0 and queues both clicks. The next frame handles the left one (10), the
  // one after it the right one (11), and the last adds nothing.
  EXPECT_EQ(seen, (std::vector<int>{0, 10, 11, 11}));
}

// A flick on the first level in a real window: the press on the hero and a move of 50 pixels reach SDL
// before the frame runs, and the hero is picked up all the same.
TEST_F(WindowTest, AQuickDragThatMovesOnWithinItsFramePicksTheHeroUp) {
  Options game;
  game.headless = true;
  game.seed = 1;
  game.levelFile = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";
  GameSession session(game);
  std::string error;
  ASSERT_TRUE(session.Prepare(&error)) << error;
  ASSERT_TRUE(session.Begin(&error)) << error;
  session.runtime().StepSeconds(1.0);
  ASSERT_TRUE(engine::UI::FindVisibleButton("PLAYGAME")->Press());
  Character* hero = nullptr;
  for (Character* figure : engine::World::FindObjectsOfType<Character>()) {
    if (figure->startSlotType == SlotType::Friendly) hero = figure;
  }
  ASSERT_NE(hero, nullptr);
  // The slot is remembered before the drag, so the callback can look at the place the hero came
  // from even after the hero has left it.
  const engine::Ref<Slot> start = hero->currentSlot;
  int frame = 0;
  bool held = false;
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.quitRequested = [&] {
    if (++frame == 1) {
      // The window has given the engine its size: window points are engine pixels, y turned over.
      const glm::vec3 body =
          engine::Camera::main()->WorldToScreenPoint(hero->position() + glm::vec3(0, 1, 0));
      const int x = static_cast<int>(body.x);
      // SDL counts y from the top and the engine from the bottom: a body at engine y 100 is at
      // window y 260.
      const int y = 360 - static_cast<int>(body.y);
      PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
      SDL_Event move{};
      move.type = SDL_MOUSEMOTION;
      move.motion.x = x + 50;
      move.motion.y = y;
      SDL_PushEvent(&move);
    }
    // Looked at on the second call, once the frame that read both events has run. A slot that no
    // longer holds a character means the hero was lifted.
    if (frame == 2) held = start && !start->character;
    return frame >= 2;
  };
  ASSERT_TRUE(RunWindow(session.runtime(), options, nullptr));
  EXPECT_TRUE(held) << "the hero left its slot in the frame of the press";
  EXPECT_EQ(hero->transform()->parent(), nullptr);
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
    // The limit of 100 only ends the loop if Escape fails to, so the test then fails on the count
    // instead of hanging.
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
    // Asked for during the third call, the quit must end the loop before the callback runs a
    // fourth time.
    if (++frame == 3) engine::Application::Quit();
    return frame >= 100;
  };
  ASSERT_TRUE(RunWindow(runtime, options, nullptr));
  EXPECT_EQ(frame, 3);
  EXPECT_TRUE(engine::Application::QuitRequested());
  // The request belongs to the application and not to this runtime, so it would still stand in
  // later tests.
  engine::Application::ClearQuitRequest();
}

TEST_F(WindowTest, GivesOneLineWhyWhenThereIsNoDisplayAndPrintsNothing) {
  // SDL fails to start with an unknown driver name, which stands in for a machine without a
  // display.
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
