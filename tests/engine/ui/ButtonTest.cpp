/*
 * Checks when a Button runs its handler and how UI finds buttons by name or by screen point.
 * Elements are laid out on the fixture's canvas in canvas units, while ButtonAt and CoveredAt take
 * screen pixels, 1.5 to a unit with y pointing up. Searching by name goes by what is shown and by
 * creation order; searching by point also weighs sorting order and the pictures drawn on top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

class ButtonTest : public UiFixture {
 protected:
  // The name goes to both the object and onClickName, the one UI searches by. Without a parent the
  // button lands directly on the canvas, centred at 100 x 100 units.
  Button* MakeButton(const char* onClickName, Transform* parent = nullptr) {
    RectTransform* rect = Element(onClickName, parent);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->onClickName = onClickName;
    button->onClick = [this] { ++clicks; };
    return button;
  }
  int clicks = 0;
};

TEST_F(ButtonTest, PressRunsOnlyWhenInteractableEnabledAndShown) {
  GameObject* panel = World::NewGameObject("panel", canvas->transform());
  Button* button = MakeButton("PLAYGAME", panel->transform());
  struct Case {
    const char* what;
    bool interactable, enabled, panelActive, bound;
    bool runs;
  };
  // After the ready case, each row takes away a single condition, so a failure points at the one
  // that was not checked.
  const Case cases[] = {
      {"ready", true, true, true, true, true},           {"not interactable", false, true, true, true, false},
      {"disabled", true, false, true, true, false},      {"parent hidden", true, true, false, true, false},
      {"nothing bound", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // One button serves all rows, so each row sets all four conditions afresh.
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    panel->SetActive(c.panelActive);
    // A lambda and nullptr share no common type, so one branch must be a std::function for the
    // conditional to compile.
    button->onClick = c.bound ? std::function<void()>([this] { ++clicks; }) : nullptr;
    clicks = 0;
    EXPECT_EQ(button->Press(), c.runs) << c.what;
    EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.what;
  }
}

TEST_F(ButtonTest, HandlerMayRebindItsOwnButton) {
  Button* button = MakeButton("GETBUTTON");
  // Clearing onClick destroys the function stored there while its body still runs, and the next
  // line reads its captured this. Press must therefore keep the running handler alive apart from
  // the field.
  button->onClick = [button, this] {
    button->onClick = nullptr;
    ++clicks;
  };
  EXPECT_TRUE(button->Press());
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, FindVisibleButtonTakesTheFirstShownOneInCreationOrder) {
  // The first four candidates each fail for a different reason: inactive, disabled, scaled to
  // nothing, or outside any canvas. All come before the locked one, so taking simply the first
  // match would return a wrong button.
  Button* hidden = MakeButton("APPLYCLAIM");
  hidden->gameObject()->SetActive(false);
  Button* disabled = MakeButton("APPLYCLAIM");
  disabled->SetEnabled(false);
  Button* shrunk = MakeButton("APPLYCLAIM");
  shrunk->transform()->SetLocalScale({0, 0, 0});
  auto* offCanvas = World::NewGameObject("loose")->AddComponent<Button>();
  offCanvas->onClickName = "APPLYCLAIM";
  Button* locked = MakeButton("APPLYCLAIM");
  locked->interactable = false;
  Button* later = MakeButton("APPLYCLAIM");

  EXPECT_EQ(UI::FindVisibleButton("APPLYCLAIM"), locked) << "a locked button is still seen";
  EXPECT_FALSE(locked->Press());
  EXPECT_EQ(UI::VisibleButtons(), (std::vector<Button*>{locked, later}));
  EXPECT_EQ(UI::FindVisibleButton("BUYBUTTON"), nullptr);

  canvas->SetEnabled(false);
  EXPECT_EQ(UI::FindVisibleButton("APPLYCLAIM"), nullptr) << "a disabled canvas shows nothing";
}

TEST_F(ButtonTest, ButtonAtTakesTheTopmostBySortingOrderThenCreation) {
  auto* overlay = World::NewGameObject("Overlay")->AddComponent<Canvas>();
  overlay->sortingOrder = 1;
  // Created before the other two buttons, this one can win only through its canvas's sorting
  // order.
  Button* top = MakeButton("top", overlay->transform());
  Button* below = MakeButton("below");
  Button* belowLater = MakeButton("belowLater");
  belowLater->GetComponent<RectTransform>()->anchoredPosition = {80, 0};

  // Centred 100 x 100 buttons cover screen pixels 885..1035 of 1920 (1.5 per unit); the moved one
  // 1005..1155.
  EXPECT_EQ(UI::ButtonAt({1020, 540}), top);
  // The point x = 1020 lies in both remaining ranges, 960 only in the unmoved button's, and 880 is
  // 5 pixels left of it.
  top->gameObject()->SetActive(false);
  EXPECT_EQ(UI::ButtonAt({1020, 540}), belowLater) << "both lower buttons hold the point: the later wins";
  EXPECT_EQ(UI::ButtonAt({960, 540}), below);
  EXPECT_EQ(UI::ButtonAt({880, 540}), nullptr) << "just outside every button";
  EXPECT_EQ(UI::ButtonAt({640, 360}), nullptr) << "canvas units are not pixels";
}

TEST_F(ButtonTest, APictureDrawnOverAButtonCoversItButItsOwnPicturesDoNot) {
  Button* play = MakeButton("PLAYGAME");
  // The icon is drawn after its button and over its centre, so it would block the button if
  // children counted as covers.
  Element("Icon", play->transform())->gameObject()->AddComponent<Image>();
  play->gameObject()->AddComponent<Image>();
  EXPECT_EQ(UI::ButtonAt({960, 540}), play) << "its face and its icon are the button";

  // An end panel: a full-screen backdrop created later, with its own button.
  RectTransform* backdrop = Element("Panel");
  // With anchors at the canvas corners, the default size of 100 x 100 is added to the full canvas,
  // so the backdrop reaches 50 units past each edge.
  backdrop->anchorMin = {0, 0};
  backdrop->anchorMax = {1, 1};
  auto* picture = backdrop->gameObject()->AddComponent<Image>();
  Button* next = MakeButton("WinGame", backdrop->transform());
  // 200 units down are 300 pixels, which puts the centre at y = 240 and leaves the point at 540 to
  // the backdrop alone.
  next->GetComponent<RectTransform>()->anchoredPosition = {0, -200};
  EXPECT_EQ(UI::ButtonAt({960, 540}), nullptr) << "the button under the panel";
  EXPECT_TRUE(UI::CoveredAt(*play, {960, 540}));
  EXPECT_EQ(UI::ButtonAt({960, 240}), next) << "the panel's own button lies over its backdrop";

  picture->raycastTarget = false;
  EXPECT_EQ(UI::ButtonAt({960, 540}), play) << "a picture that only decorates covers nothing";
  // Set back first, so that the last check depends only on the panel being hidden.
  picture->raycastTarget = true;
  backdrop->gameObject()->SetActive(false);
  EXPECT_EQ(UI::ButtonAt({960, 540}), play) << "a hidden panel covers nothing";
}

}  // namespace
}  // namespace engine
