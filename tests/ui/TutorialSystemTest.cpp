/*
 * Drives a tower lesson and its hand overlay through a real fight scene and checks where the hand
 * is, how it is turned and when it shows. A test sets a path of slots, raises the camera event to
 * show the first move, drops the hero, and lets the fight finish so that the lesson either
 * advances or repeats the move. Hand positions are compared in screen pixels, while slots live in
 * world space, so both sides go through a projection first. The last two tests skip the lesson and
 * call the overlay directly.
 */
#include "ui/TutorialSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/CombatFixture.h"
#include "ui/GG_UI_Tutorial.h"

namespace combat_test {
namespace {

// The hero (100) on floor 1 of its column at x 0; an enemy column at x 7 of four floors with enemies of 10,
// 20 and 30 on floors 1 to 3. The lesson: A (the hero's slot), B (floor 1 of the enemy column), C (floor 2).
class TutorialSystemTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    home = AddColumn(0, {kPlain, kPlain}, 1);
    enemies = AddColumn(7, {kSingle, kSingle, kSingle, kSingle});
    hero = AddFigure(content::FigureKind::Player, 100, SlotAt(home, 1));
    for (int floor = 1; floor <= 3; ++floor)
      AddFigure(content::FigureKind::Normal, 10 * floor, SlotAt(enemies, floor, 1));
    A = SlotAt(home, 1);
    B = SlotAt(enemies, 1);
    C = SlotAt(enemies, 2);

    engine::Scene::BuildScope scope(*scene);
    engine::GameObject* overlay = scene->CreateGameObject("Tutorial");
    tutorial = overlay->AddComponent<GG_UI_Tutorial>();
    // The hand and the hints start inactive, so a later active state can come from nothing but the
    // code under test.
    engine::GameObject* hand = scene->CreateGameObject("Hand", overlay->transform());
    hand->SetActive(false);
    tutorial->hand = hand->transform();
    // The loop holds pointers to the overlay's own references, so each assignment fills the member
    // itself and not a copy.
    for (engine::Ref<engine::GameObject>* hint :
         {&tutorial->tutorial_Swipe, &tutorial->tutorial_Horizontal, &tutorial->tutorial_Vertical,
          &tutorial->tutorial_TapAndHold}) {
      *hint = scene->CreateGameObject("Hint", overlay->transform());
      (*hint)->SetActive(false);
    }
    lesson = scene->CreateGameObject("TutorialSystem")->AddComponent<TutorialSystem>();
    lesson->tutorialUI = tutorial;
  }

  // Neighbouring slots form the moves: {A, B, C} gives A to B and then B to C, while {A, B} gives
  // one move. The lesson's index and flags are left as they are.
  void UsePath(std::vector<Slot*> path) {
    lesson->slots.clear();
    for (Slot* slot : path) lesson->slots.emplace_back(slot);
  }
  bool HandShown() const { return tutorial->hand->gameObject()->activeSelf(); }
  glm::vec2 Hand() const { return {tutorial->hand->position().x, tutorial->hand->position().y}; }
  // Brings the angle into -180 to 180, so a quarter turn stored as 270 reads as 270 - 360 = -90.
  float HandTurn() const { return std::remainder(tutorial->hand->localEulerAngles().z, 360.0f); }
  static glm::vec2 Screen(const Slot* slot) { return ScreenOf(slot->transform()->position()); }
  static void ExpectAt(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
  // Call this after the drop that starts the fight. The count is taken before stepping, so a
  // completion recorded earlier does not end the wait.
  void FinishFight() {
    const int before = events->Count("FightManagerCompleted");
    StepUntil([&] { return events->Count("FightManagerCompleted") > before; });
  }

  TowerManager* home = nullptr;
  TowerManager* enemies = nullptr;
  Character* hero = nullptr;
  Slot* A = nullptr;
  Slot* B = nullptr;
  Slot* C = nullptr;
  GG_UI_Tutorial* tutorial = nullptr;
  TutorialSystem* lesson = nullptr;
};

TEST_F(TutorialSystemTest, TheHandShowsEachMoveAndHidesOneFrameAfterTheRightDrop) {
  UsePath({A, B, C});
  Begin();
  EXPECT_FALSE(HandShown()) << "nothing before the camera has arrived";
  EventManager::CameraMoveCompleted.Invoke();
  ASSERT_TRUE(HandShown());
  // No frame has been stepped since the event, so the hand must be placed on A within the call
  // itself.
  ExpectAt(Hand(), Screen(A));
  EXPECT_EQ(HandTurn(), 0.0f) << "the first move is shown unrotated";
  runtime.StepFrames(4);
  EXPECT_NEAR(glm::distance(Hand(), Screen(A)), 40.0f, 1e-3f) << "10 pixels in each frame after the call";
  // The two distances add up to the whole way from A to B, which puts the hand on the straight
  // line between them; 40 pixels from A alone would fit any direction.
  EXPECT_NEAR(glm::distance(Hand(), Screen(B)), glm::distance(Screen(A), Screen(B)) - 40.0f, 1e-3f);

  // A restart would put the hand back on A at distance 0, so the unchanged 40 pixels show that the
  // event was ignored.
  EventManager::CameraMoveCompleted.Invoke();
  EXPECT_NEAR(glm::distance(Hand(), Screen(A)), 40.0f, 1e-3f) << "a later camera move starts nothing";
  EXPECT_EQ(HandTurn(), 0.0f);

  DropOn(hero, B);
  EXPECT_TRUE(HandShown()) << "the placement is checked one frame later";
  runtime.StepFrame();
  EXPECT_FALSE(HandShown());
  EXPECT_TRUE(lesson->rightSlot);

  // The right drop alone hides the hand; the next move appears when the fight completes. Stepping
  // stops on that event, so the hand is still exactly on B.
  FinishFight();
  ASSERT_TRUE(HandShown());
  EXPECT_EQ(lesson->currentSlotIndex, 1);
  ExpectAt(Hand(), Screen(B));
  EXPECT_EQ(HandTurn(), -90.0f);
  runtime.StepFrames(3);
  EXPECT_NEAR(glm::distance(Hand(), Screen(C)), glm::distance(Screen(B), Screen(C)) - 30.0f, 1e-3f);
}

TEST_F(TutorialSystemTest, AWrongDropKeepsTheMoveAndTheNextFightShowsItAgain) {
  UsePath({A, B, C});
  Begin();
  EventManager::CameraMoveCompleted.Invoke();
  // C is on the path but is not the target of the first move, so it counts as wrong.
  DropOn(hero, C);
  // Two frames reach past the check that comes one frame after a drop.
  runtime.StepFrames(2);
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(lesson->rightSlot);
  FinishFight();
  EXPECT_EQ(lesson->currentSlotIndex, 0);
  ExpectAt(Hand(), Screen(A));
  runtime.StepFrames(2);
  EXPECT_LT(glm::distance(Hand(), Screen(B)), glm::distance(Screen(A), Screen(B))) << "still towards B";
}

TEST_F(TutorialSystemTest, AfterTheLastMoveTheHandStaysHidden) {
  UsePath({A, B});
  Begin();
  EventManager::CameraMoveCompleted.Invoke();
  DropOn(hero, B);
  FinishFight();
  EXPECT_EQ(lesson->currentSlotIndex, 1);
  EXPECT_FALSE(HandShown());
  // The routine must have ended too; a hidden hand alone could still be moving.
  EXPECT_FALSE(tutorial->handRoutine.IsRunning());
  // With two slots and index 1, another move would need slot 2, which does not exist. A further
  // completion must therefore show nothing.
  EventManager::FightManagerCompleted.Invoke();
  EXPECT_FALSE(HandShown()) << "there is no pair of slots past the path";
}

TEST_F(TutorialSystemTest, GameOverHidesTheHandForGood) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    UsePath({A, B, C});
    // Both rounds share one lesson, so the flags set by the previous round are cleared by hand;
    // otherwise the camera event would not show the hand again.
    lesson->gameOver = false;
    lesson->startTutorial = false;
    EventManager::CameraMoveCompleted.Invoke();
    ASSERT_TRUE(HandShown());
    EventManager::GameOver.Invoke(win);
    EXPECT_FALSE(HandShown());
    // After the end, each way the lesson is prompted elsewhere in these tests is tried again, and
    // the frames that follow leave time for a delayed reaction.
    EventManager::CameraMoveCompleted.Invoke();
    EventManager::FightManagerCompleted.Invoke();
    lesson->TutorialNext(hero);
    runtime.StepFrames(2);
    EXPECT_FALSE(HandShown());
  }
}

TEST_F(TutorialSystemTest, PointsCloserThanOneStepKeepTheHandAtTheStartWithItsPause) {
  const glm::vec3 start = A->transform()->position();
  const glm::vec2 screen = ScreenOf(start);
  // The points are 0.01 world units apart, less than one 10 pixel step on screen, so a full step
  // would carry the hand past its goal.
  tutorial->HandMoveTutorial(start, start + glm::vec3(0.01f, 0, 0), {0, 0, 0});
  for (int frame = 0; frame < 90; ++frame) {
    runtime.StepFrame();
    ExpectAt(Hand(), screen);
  }
  EXPECT_TRUE(tutorial->handRoutine.IsRunning());
}

TEST_F(TutorialSystemTest, HintsCloseOnATouchOrAfterTheirDelay) {
  using Type = GG_UI_Tutorial::TutorialType;
  tutorial->OpenTutorial(Type::Swipe, true);
  runtime.StepFrames(3);
  EXPECT_TRUE(tutorial->tutorial_Swipe->activeSelf());
  // Opened without the touch flag while the swipe hint is still up, so one touch has two hints to
  // close.
  tutorial->OpenTutorial(Type::TapAndHold);
  PointerFrame(true, true, false, {10, 10});
  EXPECT_FALSE(tutorial->tutorial_Swipe->activeSelf());
  EXPECT_FALSE(tutorial->tutorial_TapAndHold->activeSelf()) << "a touch closes every hint";

  // The pointer is still down from the frame above, and that counts as a touch during the call.
  tutorial->OpenTutorial(Type::SwipeVertical, true);
  EXPECT_FALSE(tutorial->tutorial_Vertical->activeSelf()) << "held at the call: closed in the same frame";
  // Releases the pointer so that the delay, and not a held touch, closes the next hint.
  PointerFrame(false, false, true, {10, 10});

  // The float argument selects closing by time: the hint is open after 0.9 seconds and closed
  // after 1.1.
  tutorial->OpenTutorial(Type::SwipeHorizontal, 1.0f);
  runtime.StepSeconds(0.9);
  EXPECT_TRUE(tutorial->tutorial_Horizontal->activeSelf());
  runtime.StepSeconds(0.2);
  EXPECT_FALSE(tutorial->tutorial_Horizontal->activeSelf());
  // A value that matches no hint must leave all four closed.
  tutorial->OpenTutorial(static_cast<Type>(9));
  for (const auto* hint : {&tutorial->tutorial_Swipe, &tutorial->tutorial_Horizontal,
                           &tutorial->tutorial_Vertical, &tutorial->tutorial_TapAndHold})
    EXPECT_FALSE((*hint)->activeSelf());
}

}  // namespace
}  // namespace combat_test
