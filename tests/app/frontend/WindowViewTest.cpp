/*
 * Tests a window that only shows a runtime stepped by someone else. WindowView::Open hooks into
 * the runtime's drawHook, so the tests step frames themselves and then look at the frames shown,
 * the widgets, the input state and the quit request. Destroying the view closes it and gives back
 * the hook that was there before, which is why its lifetime is set by scopes. Window events may
 * lead to a quit request but must not change the runner's input. Driver, screen size and quit
 * request are reset after each test.
 */
#include "app/frontend/WindowView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "SdlEvents.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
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
using testing::PushQuit;

// A window of 320x180 over a scene with a camera, a box, and a canvas whose whole lower left quarter is a
// button (the canvas spans the engine's screen, so window (40, 150) is over it).
class WindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.width = 320;
    options.height = 180;
    runtime.Scenes().CreateEmptyScene("View");
    engine::GameObject* camera = engine::World::NewGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 1, -6});
    camera->AddComponent<engine::Camera>();
    auto* box = engine::World::NewGameObject("Box")->AddComponent<engine::MeshRenderer>();
    box->sharedMaterials.push_back(std::make_shared<engine::Material>());
    auto* canvas = engine::World::NewGameObject("Canvas")->AddComponent<engine::Canvas>();
    // Both buttons cover the same area, so a click that got through would show in one of the
    // counters whichever button took it.
    AddButton(canvas, "PLAYGAME", &plays);
    AddButton(canvas, "CLOSEPANEL", &closes);
  }
  void TearDown() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Screen::SetSize(1280, 720);
    // The quit request is shared by the process, and one left standing would mislead the next
    // test.
    engine::Application::ClearQuitRequest();
  }

  static void AddButton(engine::Canvas* canvas, const char* name, int* clicks) {
    engine::GameObject* go = engine::World::NewGameObject(name, canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2{0.0f};
    // Centred at (160, 90) with size 320x180, the button runs from the canvas corner (0, 0) to
    // (320, 180).
    rt->anchoredPosition = {160, 90};
    rt->sizeDelta = {320, 180};
    auto* button = go->AddComponent<engine::Button>();
    button->onClickName = name;
    button->onClick = [clicks] { ++*clicks; };
  }

  std::unique_ptr<WindowView> OpenView() {
    std::string error;
    std::unique_ptr<WindowView> view = WindowView::Open(runtime, options, &error);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is only
    // recorded here and callers assert on the result themselves.
    EXPECT_TRUE(view) << error;
    return view;
  }

  engine::Runtime runtime;
  WindowOptions options;
  int plays = 0;
  int closes = 0;
};

TEST_F(WindowViewTest, ShowsEveryFrameTheRunnerStepsAfterTheHookItFound) {
  int earlier = 0;
  runtime.drawHook = [&earlier] { ++earlier; };
  {
    // The inner scope ends the view's life before the last step, so that step shows whether the
    // earlier hook is back: three calls with the view and one without make 4.
    const std::unique_ptr<WindowView> view = OpenView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->framesShown(), 0);
    runtime.StepFrames(3);
    EXPECT_EQ(view->framesShown(), 3);
    EXPECT_EQ(earlier, 3) << "the hook set before the view still runs";
    EXPECT_EQ(engine::Screen::width(), 320);
    EXPECT_EQ(engine::Screen::height(), 180);
  }
  ASSERT_TRUE(runtime.drawHook) << "closing the view gives the earlier hook back";
  runtime.StepFrame();
  EXPECT_EQ(earlier, 4);
}

// The runner owns the pointer: a click, a drag, keys and Escape over a closable panel in the window leave
// the runtime's input and the widgets alone, and what the runner wrote stays as it wrote it.
TEST_F(WindowViewTest, WindowInputNeverReachesTheRuntime) {
  const std::unique_ptr<WindowView> view = OpenView();
  ASSERT_TRUE(view);
  // This is a reference to the runtime's own input, so the lines below act as the runner writing
  // it directly.
  engine::InputState& input = runtime.Input();
  input.pointerHeld = true;
  input.pointerPosition = {300, 20};
  input.keysHeld.insert("w");
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 150);
  PushKey(SDLK_a);
  PushKey(SDLK_ESCAPE);
  runtime.StepFrame();
  PushMouse(SDL_MOUSEBUTTONUP, 40, 150);
  // The runner lets go by itself; the mouse release queued above must play no part in it.
  input.pointerHeld = false;
  runtime.StepFrames(2);
  EXPECT_EQ(view->framesShown(), 3);
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(closes, 0) << "Escape does not press the panel's close button for the runner";
  EXPECT_FALSE(input.pointerHeld);
  EXPECT_EQ(input.pointerPosition, glm::vec2(300, 20));
  EXPECT_EQ(input.keysHeld, std::set<engine::KeyName>{"w"});
  EXPECT_FALSE(engine::Application::QuitRequested()) << "one Escape only asks";
}

TEST_F(WindowViewTest, ClosingTheWindowOrEscapeTwiceAsksTheApplicationToQuit) {
  struct Case {
    const char* name;
    // Each inner list holds the keys pushed before one frame, and an empty inner list is a frame
    // without keys.
    std::vector<std::vector<SDL_Keycode>> escapesPerFrame;  // empty: the window is closed instead
    bool quits;
  };
  const Case cases[] = {
      {"window closed", {}, true},
      {"Escape once", {{SDLK_ESCAPE}, {}, {}}, false},
      {"Escape in two frames", {{SDLK_ESCAPE}, {}, {SDLK_ESCAPE}}, true},
      {"Escape twice in a frame", {{SDLK_ESCAPE, SDLK_ESCAPE}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since a request left by one that quits would make the next look as if
    // it had quit too.
    engine::Application::ClearQuitRequest();
    // The view is closed at the end of each pass, so every case starts with a newly opened window.
    const std::unique_ptr<WindowView> view = OpenView();
    ASSERT_TRUE(view);
    if (c.escapesPerFrame.empty()) {
      PushQuit();
      runtime.StepFrame();
    }
    for (const std::vector<SDL_Keycode>& keys : c.escapesPerFrame) {
      for (SDL_Keycode key : keys) PushKey(key);
      runtime.StepFrame();
    }
    EXPECT_EQ(engine::Application::QuitRequested(), c.quits);
  }
}

TEST_F(WindowViewTest, HoldsEachFrameToTheRealTimeItStandsFor) {
  // At 20 frames per second each frame stands for 1/20 s, or 50 ms.
  runtime.SetDeterministicRate(20);
  const std::unique_ptr<WindowView> view = OpenView();
  ASSERT_TRUE(view);
  // Timing starts after the window is open, so the cost of opening cannot help reach the limit.
  // Only a lower limit is checked, because a busy machine can make the frames take longer.
  const auto start = std::chrono::steady_clock::now();
  runtime.StepFrames(5);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // Five frames of 50 ms: the first is held a whole frame, so at least 250 ms less the timer's rounding.
  EXPECT_GE(elapsed.count(), 0.24);
}

TEST_F(WindowViewTest, RefusesInOneLineAndLeavesTheRuntimeAloneWithoutADisplayOrCurrentRuntime) {
  int earlier = 0;
  runtime.drawHook = [&earlier] { ++earlier; };
  std::string error;
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(WindowView::Open(runtime, options, &error));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // With a working driver again, the next refusal can only come from the runtime check.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    // Creating a second runtime makes it the current one, so the fixture's runtime must be refused
    // while this one lives.
    engine::Runtime other;
    EXPECT_FALSE(WindowView::Open(runtime, options, &error));
    EXPECT_EQ(error, "the runtime to show is not the current one");
  }
  // A refused Open must not have replaced the hook, so one step after both refusals runs it
  // exactly once.
  runtime.StepFrame();
  EXPECT_EQ(earlier, 1) << "the earlier hook is still the runtime's";
}

}  // namespace
}  // namespace app::frontend
