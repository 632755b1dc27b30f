/*
 * Follows the coins of an opened chest from the chest's place on the screen to the counter's coin,
 * one frame at a time. The fixture builds the smallest scene that can show this, and the single
 * test then steps the runtime and searches the canvas for coins after each stage. Positions are
 * compared in canvas units, so the chest's world position goes through the camera and the canvas
 * scale first. The stages depend on each other: shut chest, launch, first landing, last landing,
 * settling.
 */
#include "ui/CoinFlight.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "combat/Chest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

namespace {

// A portrait screen (the canvas scale is not 1, so canvas units and pixels differ): a camera, a
// canvas with the counter's coin in its top right corner, and a closed chest in front of the camera.
class CoinFlightTest : public ::testing::Test {
 protected:
  // The runtime member exists before this body runs, so the scene is made in it after the process
  // state has been reset. The screen size has to follow the reset, which would otherwise put 1280
  // by 720 back.
  CoinFlightTest() {
    testsupport::ResetProcessState();
    engine::Screen::SetSize(720, 1280);
    runtime.Scenes().CreateEmptyScene("Coins");
    engine::GameObject* camera = engine::World::NewGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    canvasObject = engine::World::NewGameObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* coin = engine::World::NewGameObject("Coin", canvasObject->transform());
    target = coin->AddComponent<engine::RectTransform>();
    // Both anchors sit in the top right corner, so the negative offsets below move the coin 100
    // units left and 80 down from it.
    target->anchorMin = target->anchorMax = {1.0f, 1.0f};
    target->anchoredPosition = {-100, -80};
    target->sizeDelta = {46, 46};
    flight = engine::World::NewGameObject("Counter", canvasObject->transform())->AddComponent<CoinFlight>();
    flight->canvas = canvas;
    flight->target = target;
    chest = engine::World::NewGameObject("Chest")->AddComponent<Chest>();
    // Ten units in front of the camera and off its axis, so coins that started from the middle of
    // the screen would fail the test.
    chest->transform()->SetPosition({1, -2, 0});
  }
  ~CoinFlightTest() override { testsupport::ResetProcessState(); }

  // Looks only at direct children of the canvas and keeps their order, so the front is the first
  // coin to leave and the back is the last. The list is a snapshot: its raw pointers must not be
  // used after a step that may destroy a coin.
  std::vector<engine::RectTransform*> FlyingCoins() const {
    std::vector<engine::RectTransform*> coins;
    for (engine::Transform* child : canvasObject->transform()->children()) {
      if (child->gameObject()->name == "Flying Coin") {
        coins.push_back(child->gameObject()->GetComponent<engine::RectTransform>());
      }
    }
    return coins;
  }

  engine::Runtime runtime;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* target = nullptr;
  CoinFlight* flight = nullptr;
  Chest* chest = nullptr;
};

TEST_F(CoinFlightTest, AnOpenedChestSendsItsCoinsFromItsPlaceIntoTheCounterOnce) {
  runtime.StepFrames(3);
  EXPECT_TRUE(FlyingCoins().empty()) << "a shut chest sends nothing";

  chest->SetActive(true);
  runtime.StepFrame();
  const std::vector<engine::RectTransform*> coins = FlyingCoins();
  ASSERT_EQ(coins.size(), static_cast<std::size_t>(CoinFlight::kCoins));
  const glm::vec3 shown = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
  // WorldToScreenPoint answers in pixels, while anchoredPosition is in canvas units; without the
  // division the two would differ by the canvas scale.
  const glm::vec2 chestOnCanvas = glm::vec2(shown) / canvas->scaleFactor();
  const engine::Image* picture = coins.back()->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite, "coin");
  EXPECT_FALSE(picture->raycastTarget) << "a flying coin never takes a press from a button under it";
  EXPECT_LT(glm::distance(coins.back()->anchoredPosition, chestOnCanvas), 1.0f) << "the last coin waits";

  const engine::Rect goal = target->WorldRect();
  const glm::vec2 centre{goal.x + goal.width / 2, goal.y + goal.height / 2};
  glm::vec2 lastSeen = coins.front()->anchoredPosition;
  bool swelled = false;
  // A Ref turns false once its object is destroyed, which ends the loop below; the raw pointer
  // would not tell. The position is read before each step, so lastSeen keeps the coin's final
  // place.
  engine::Ref<engine::RectTransform> first = coins.front();
  while (first) {
    lastSeen = first->anchoredPosition;
    runtime.StepFrame();
  }
  EXPECT_LT(glm::distance(lastSeen, centre), 15.0f) << "the first coin ends in the counter's coin";
  // The limit of 60 frames turns a coin that never lands into a failed check, not an endless loop.
  // The scale is sampled on every frame because the swelling is brief and may be over by the end.
  for (int frame = 0; frame < 60 && !FlyingCoins().empty(); ++frame) {
    swelled = swelled || target->transform()->localScale().x > 1.05f;
    runtime.StepFrame();
  }
  EXPECT_TRUE(swelled) << "the counter's coin swells as coins land";
  EXPECT_TRUE(FlyingCoins().empty());
  runtime.StepSeconds(1.0);
  EXPECT_NEAR(target->transform()->localScale().x, 1.0f, 1e-4f) << "and settles back";
  EXPECT_TRUE(FlyingCoins().empty()) << "a chest that stays open sends its coins once";
}

}  // namespace
