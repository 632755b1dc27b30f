/*
 * Feeds hand-built SDL events to the mapper and checks the engine input state they leave behind.
 * The builders below make zeroed events, and the tests pass them through Apply with one high-DPI
 * viewport, then read the pointer fields or the key sets. EndFrame marks the border between
 * frames: it drops the one-frame down and up flags but leaves what is held. The mapper remembers
 * between calls which mouse or finger holds the pointer, so the order of events within a test
 * matters.
 */
#include "app/frontend/InputMapper.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <utility>

namespace app::frontend {
namespace {

// A window of 640x360 points drawn at 1280x720 pixels (a high-DPI display).
const Viewport kHighDpi{640, 360, 1280, 720};

// Coordinates are in window points, as SDL reports the mouse, not in pixels. The zeroed event
// leaves `which` at 0, an ordinary mouse; a touch-made event needs it set by hand.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Touch coordinates are fractions of the window, from 0 at the top left to 1 at the bottom right,
// so they need no point-to-pixel scale, only the pixel size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A non-zero `repeat` marks the key-down events SDL goes on sending while a key stays held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  return e;
}

TEST(InputMapper, MousePressHoldReleaseInEnginePixelsFromTheBottomLeft) {
  InputMapper mapper;
  engine::InputState state;
  ASSERT_TRUE(mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), state, kHighDpi));
  EXPECT_TRUE(state.pointerDown);
  EXPECT_TRUE(state.pointerHeld);
  // The viewport doubles points to pixels, so (100, 60) becomes (200, 120) from the top; the
  // engine counts y upwards, which gives 720 - 120 = 600.
  EXPECT_EQ(state.pointerPosition, glm::vec2(200.0f, 720.0f - 120.0f));

  // Without this the down flag of the press would still be set when the move is checked.
  state.EndFrame();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 320;
  move.motion.y = 180;
  mapper.Apply(move, state, kHighDpi);
  EXPECT_FALSE(state.pointerDown);
  EXPECT_TRUE(state.pointerHeld);
  EXPECT_EQ(state.pointerPosition, glm::vec2(640.0f, 360.0f));

  // Point row 360 is the bottom edge of the window: 360 * 2 = 720, and 720 - 720 = 0.
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONUP, 0, 360), state, kHighDpi);
  EXPECT_TRUE(state.pointerUp);
  EXPECT_FALSE(state.pointerHeld);
  EXPECT_EQ(state.pointerPosition, glm::vec2(0.0f, 0.0f));
}

TEST(InputMapper, FingerDrivesThePointerAndASecondFingerOrTheMouseCannotTakeIt) {
  InputMapper mapper;
  engine::InputState state;
  ASSERT_TRUE(mapper.Apply(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), state, kHighDpi));
  EXPECT_TRUE(state.pointerDown);
  // 0.25 * 1280 = 320 across, and 720 - 0.5 * 720 = 360 up.
  EXPECT_EQ(state.pointerPosition, glm::vec2(320.0f, 360.0f));
  state.EndFrame();

  // Finger 7 holds the pointer, so Apply returns false for these three and leaves the state alone.
  // The release of finger 8 matters most: matched by type alone, it would end the press of finger
  // 7.
  EXPECT_FALSE(mapper.Apply(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), state, kHighDpi));
  EXPECT_FALSE(mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), state, kHighDpi));
  EXPECT_FALSE(mapper.Apply(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), state, kHighDpi));
  EXPECT_FALSE(state.pointerDown);
  EXPECT_TRUE(state.pointerHeld);

  mapper.Apply(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f), state, kHighDpi);
  EXPECT_EQ(state.pointerPosition, glm::vec2(640.0f, 720.0f));
  mapper.Apply(Finger(SDL_FINGERUP, 7, 0.5f, 0.0f), state, kHighDpi);
  EXPECT_TRUE(state.pointerUp);
  EXPECT_FALSE(state.pointerHeld);

  // Once released, the next press may come from the mouse.
  state.EndFrame();
  EXPECT_TRUE(mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), state, kHighDpi));
}

TEST(InputMapper, IgnoresOtherButtonsAndMouseEventsMadeUpFromTouches) {
  InputMapper mapper;
  engine::InputState state;
  EXPECT_FALSE(mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), state, kHighDpi));
  SDL_Event synthetic = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  // SDL gives this id to mouse events it derives from touches. Taking them beside the finger
  // events would handle one tap twice.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(mapper.Apply(synthetic, state, kHighDpi));
  EXPECT_FALSE(state.pointerDown);
  EXPECT_FALSE(state.pointerHeld);
}

TEST(InputMapper, PressAndReleaseInOneFrameAreBothSeen) {
  InputMapper mapper;
  engine::InputState state;
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), state, kHighDpi);
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONUP, 1, 1), state, kHighDpi);
  // Down and up are separate flags, so a tap shorter than a frame still reaches the game; only the
  // held flag has returned to false.
  EXPECT_TRUE(state.pointerDown);
  EXPECT_TRUE(state.pointerUp);
  EXPECT_FALSE(state.pointerHeld);
}

TEST(InputMapper, APressKeepsWhereItWentDownAndAReleaseEndsTheFramesPointerInput) {
  InputMapper mapper;
  engine::InputState state;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 150;
  move.motion.y = 60;
  const SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60);
  const SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 150, 60);
  for (const SDL_Event& e : {down, move, up}) {
    // Asked before Apply, while the event's effect is not yet in the state. A press, a move and
    // the first release all fit into one frame.
    EXPECT_FALSE(InputMapper::WaitsForNextFrame(e, state));
    mapper.Apply(e, state, kHighDpi);
  }
  // The press position stays at the point that went down, x 100 * 2 = 200, while the pointer
  // position follows the move to 150 * 2 = 300.
  EXPECT_EQ(state.pointerPressPosition, glm::vec2(200.0f, 600.0f));
  EXPECT_EQ(state.pointerPosition, glm::vec2(300.0f, 600.0f));
  // After the release, further pointer events must wait, since a second press would share the
  // frame's single set of flags and positions with the first. Keys do not wait, and EndFrame lifts
  // the hold.
  EXPECT_TRUE(InputMapper::WaitsForNextFrame(down, state)) << "a second press in the frame of a release";
  EXPECT_TRUE(InputMapper::WaitsForNextFrame(move, state));
  EXPECT_FALSE(InputMapper::WaitsForNextFrame(Key(SDL_KEYDOWN, SDLK_w), state));
  state.EndFrame();
  EXPECT_FALSE(InputMapper::WaitsForNextFrame(down, state));
}

TEST(InputMapper, APointerDraggedOutOfTheWindowStaysAtItsEdge) {
  InputMapper mapper;
  engine::InputState state;
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), state, kHighDpi);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // Window points and the clamped pixels they must give. For example (900, 60) scales to x 1800
  // and is held at 1280, and (100, 500) gives y 720 - 1000 = -280, held at 0.
  const std::pair<glm::ivec2, glm::vec2> cases[] = {
      {{-40, 60}, {0, 600}}, {{900, 60}, {1280, 600}}, {{100, -30}, {200, 720}}, {{100, 500}, {200, 0}}};
  for (const auto& [window, pixels] : cases) {
    move.motion.x = window.x;
    move.motion.y = window.y;
    mapper.Apply(move, state, kHighDpi);
    EXPECT_EQ(state.pointerPosition, pixels) << window.x << ", " << window.y;
  }
  // The mouse has to let go first, or the finger below could not take the pointer.
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONUP, 100, 60), state, kHighDpi);
  state.EndFrame();
  mapper.Apply(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), state, kHighDpi);
  mapper.Apply(Finger(SDL_FINGERMOTION, 3, 1.3f, -0.2f), state, kHighDpi);
  // 1.3 * 1280 = 1664 is held at 1280, and 720 + 0.2 * 720 = 864 at 720.
  EXPECT_EQ(state.pointerPosition, glm::vec2(1280.0f, 720.0f));
}

TEST(InputMapper, ReleaseEndsAPressWhenTheWindowLosesTheMouse) {
  InputMapper mapper;
  engine::InputState state;
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), state, kHighDpi);
  state.EndFrame();
  mapper.Release(state);
  EXPECT_TRUE(state.pointerUp);
  EXPECT_FALSE(state.pointerHeld);
  state.EndFrame();
  // With nothing held, a second Release must not report another pointer up.
  mapper.Release(state);
  EXPECT_FALSE(state.pointerUp);
}

TEST(InputMapper, KeysReachTheEngineByNameOncePerPress) {
  InputMapper mapper;
  engine::InputState state;
  ASSERT_TRUE(mapper.Apply(Key(SDL_KEYDOWN, SDLK_w), state, kHighDpi));
  EXPECT_TRUE(state.keysDown.contains("w"));
  EXPECT_TRUE(state.keysHeld.contains("w"));
  state.EndFrame();
  // The repeat is refused, so after EndFrame the key counts as held but not as newly pressed.
  EXPECT_FALSE(mapper.Apply(Key(SDL_KEYDOWN, SDLK_w, 1), state, kHighDpi));
  EXPECT_FALSE(state.keysDown.contains("w"));
  mapper.Apply(Key(SDL_KEYUP, SDLK_w), state, kHighDpi);
  EXPECT_FALSE(state.keysHeld.contains("w"));
}

TEST(InputMapper, KeyNames) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_l, "l"},         {SDLK_a, "a"},           {SDLK_z, "z"},
      {SDLK_0, "0"},         {SDLK_9, "9"},           {SDLK_ESCAPE, "escape"},
      {SDLK_SPACE, "space"}, {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "return"},
      {SDLK_F11, "f11"},     {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
      {SDLK_UP, "up"},       {SDLK_DOWN, "down"}};
  // Two keys may share a name: the keypad's enter also gives "return".
  for (const auto& [key, name] : cases) EXPECT_EQ(InputMapper::KeyName(key), name) << name;
  // A key without a name gives nullopt, even when a relative such as F11 has one.
  EXPECT_EQ(InputMapper::KeyName(SDLK_F1), std::nullopt);
  EXPECT_EQ(InputMapper::KeyName(SDLK_LSHIFT), std::nullopt);
}

}  // namespace
}  // namespace app::frontend
