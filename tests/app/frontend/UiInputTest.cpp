/*
 * Drives UiInput with made-up pointer frames and checks what buttons, sliders, toggles and
 * dropdowns do. Widgets are built on canvases in the runtime's scene, and each helper turns one
 * pointer step into a fresh InputState for a single Update. What must last from press to release,
 * such as the pressed button or the open dropdown, is therefore carried by the one UiInput object.
 * The order of the calls matters: a click is a Down frame followed by an Up frame.
 */
#include "app/frontend/UiInput.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace app::frontend {
namespace {

// The engine's default screen (1280x720) shows a canvas of the same units.
class UiInputTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Ui"); }

  engine::Canvas* AddCanvas(int order = 0) {
    auto* c = engine::World::NewGameObject("Canvas")->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }
  template <class T>
  T* Add(engine::Canvas* canvas, const char* name, glm::vec2 at, glm::vec2 size = {200, 100}) {
    engine::GameObject* go = engine::World::NewGameObject(name, canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Both anchors sit at the canvas's lower left corner, so the position is in plain canvas
    // units. It marks the widget's centre: at (640, 360) the default size covers x 540 to 740 and
    // y 310 to 410.
    rt->anchorMin = rt->anchorMax = glm::vec2{0.0f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go->AddComponent<T>();
  }
  engine::Button* AddButton(engine::Canvas* canvas, const char* name, glm::vec2 at, int* clicks) {
    auto* b = Add<engine::Button>(canvas, name, at);
    b->onClickName = name;
    // Only the pointer is captured, so the counter must outlive every click on the button.
    b->onClick = [clicks] { ++*clicks; };
    return b;
  }
  void Down(glm::vec2 at) { Frame(at, true, true, false); }
  void Hold(glm::vec2 at) { Frame(at, false, true, false); }
  void Up(glm::vec2 at) { Frame(at, false, false, true); }
  void Click(glm::vec2 at) {
    Down(at);
    Up(at);
  }
  void Frame(glm::vec2 at, bool down, bool held, bool up) {
    engine::InputState input;
    input.pointerHeld = held;
    // Press, move and release are fed in that order, so a release frame first brings the pointer
    // to its new place and then lets go there.
    if (down) input.PointerPress(at);
    input.PointerMove(at);
    if (up) input.PointerRelease(at);
    ui.Update(input);
  }

  engine::Runtime runtime;
  UiInput ui;
};

TEST_F(UiInputTest, AButtonRunsWhenReleasedOverItAndNotWhenTheDragLeavesIt) {
  int clicks = 0;
  AddButton(AddCanvas(), "PLAYGAME", {640, 360}, &clicks);
  Click({640, 360});
  EXPECT_EQ(clicks, 1);

  Down({640, 360});
  Hold({1000, 100});
  EXPECT_EQ(ui.pressedButton(), nullptr) << "dragged off: no longer drawn pressed";
  Up({1000, 100});
  EXPECT_EQ(clicks, 1);

  // The press lands on empty canvas, so the button never became the pressed one.
  Down({1000, 100});
  Up({640, 360});
  EXPECT_EQ(clicks, 1) << "a release over a button that was not pressed does nothing";
}

TEST_F(UiInputTest, TheTopmostButtonTakesThePressAndAHiddenOneNone) {
  int under = 0;
  int over = 0;
  // The button with sorting order 3 is created first, so creation order alone cannot explain why
  // it wins over order 0.
  AddButton(AddCanvas(3), "OVER", {640, 360}, &over);
  engine::Button* low = AddButton(AddCanvas(0), "UNDER", {640, 360}, &under);
  Click({640, 360});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  low->gameObject()->SetActive(false);
  Click({100, 100});
  EXPECT_EQ(under, 0);
}

TEST_F(UiInputTest, ASliderFollowsThePointerWhileHeld) {
  auto* slider = Add<engine::Slider>(AddCanvas(), "Volume", {640, 360}, {400, 40});
  slider->minValue = 0;
  slider->maxValue = 10;
  Down({540, 360});
  // The slider spans x 440 to 840, so 540 is a quarter of the way: 0.25 * 10 = 2.5.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  // The pointer is now past the right end and well below the slider. It still follows, and the
  // value stops at the maximum.
  Hold({900, 200});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Up({900, 200});
  // Held without a new press: at the left end a slider that still followed would drop to 0.
  Hold({440, 360});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "released: it no longer follows";
  slider->interactable = false;
  Down({440, 360});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(UiInputTest, AToggleFlipsOnAClickUnlessNotInteractable) {
  auto* toggle = Add<engine::Toggle>(AddCanvas(), "Haptics", {640, 360});
  ASSERT_TRUE(toggle->isOn());
  Click({640, 360});
  EXPECT_FALSE(toggle->isOn());
  toggle->interactable = false;
  Click({640, 360});
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiInputTest, ADropdownOpensOnAClickAndAClickOnAnOptionChoosesIt) {
  auto* list = Add<engine::Dropdown>(AddCanvas(), "Group", {640, 600}, {300, 60});
  list->options = {"A", "B", "C"};
  int changes = 0;
  list->onValueChanged = [&changes](int) { ++changes; };
  Click({640, 600});
  ASSERT_EQ(ui.openDropdown(), list);
  const engine::Rect third = UiInput::OptionRect(*list, 2);
  // The box is 60 high around y 600, so its lower edge is at 570. Options stack downwards at the
  // same height, which puts the bottom of the third at 570 - 180 = 390 and its centre at 420.
  EXPECT_FLOAT_EQ(third.y, 570.0f - 3 * 60.0f);
  Click(third.center());
  EXPECT_EQ(list->value(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ui.openDropdown(), nullptr);

  Click({640, 600});
  Click({50, 50});
  EXPECT_EQ(ui.openDropdown(), nullptr) << "a click elsewhere closes the list";
  EXPECT_EQ(list->value(), 2);
}

TEST_F(UiInputTest, EscapeClosesTheTopmostPanelThatOffersAClose) {
  int a = 0;
  int b = 0;
  int play = 0;
  EXPECT_EQ(UiInput::CloseButton(), nullptr);
  AddButton(AddCanvas(0), "PLAYGAME", {100, 100}, &play);
  EXPECT_EQ(UiInput::CloseButton(), nullptr) << "no close button: Escape asks to quit instead";
  engine::Button* low = AddButton(AddCanvas(0), "CloseShop", {300, 100}, &a);
  engine::Button* high = AddButton(AddCanvas(2), "BACKBUTTON", {500, 100}, &b);
  // Both buttons qualify by name, and the canvas with sorting order 2 beats the one with 0. Once
  // the upper button is not interactable, the search falls through to the lower.
  EXPECT_EQ(UiInput::CloseButton(), high);
  high->interactable = false;
  EXPECT_EQ(UiInput::CloseButton(), low);
}

}  // namespace
}  // namespace app::frontend
