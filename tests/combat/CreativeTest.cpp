// The creative sequence: the boss's showcase, the second camera's flights, the princess's ragdoll and the
// ending as a lost level, or her dance when the level is won.
#include "combat/Creative.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "combat/Character.h"
#include "core/EventManager.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

// Builds a small scene around the creative sequence and checks it against the runtime's clock.
// Build wires the cameras, boss, princess, bones and viewpoints, the tests then raise an event or
// call CreativeStart, and RunUntil steps frames to the moment to be examined. The fixture's own
// GameOver handler stores each ending with its time, so tests can check both how the level ended
// and when. A test steps one frame after Build before it starts anything, and most moments are
// counted from the clock time read at that point.
class CreativeTest : public ::testing::Test {
 protected:
  // The events are static and outlive a fixture, so handlers are cleared before this one is added.
  // TearDown clears again because the lambda holds `this`, which would dangle in the next test.
  void SetUp() override {
    EventManager::ClearAll();
    EventManager::GameOver.Add(this, [this](bool win) { endings.push_back({win, runtime.Clock().time}); });
    runtime.Scenes().CreateEmptyScene("Creative");
  }
  void TearDown() override { EventManager::ClearAll(); }

  // A main camera at (0, 1, -10), a boss and a princess side by side, and `viewpoints` viewpoints at x
  // 10, 20.
  Creative* Build(int viewpoints) {
    engine::Scene::BuildScope scope(*engine::World::ActiveScene());
    engine::GameObject* main = engine::World::NewGameObject("Main Camera");
    main->tag = "MainCamera";
    main->transform()->SetPosition(kMain);
    main->AddComponent<engine::Camera>();
    engine::GameObject* second = engine::World::NewGameObject("Creative Camera");
    auto* camera = second->AddComponent<engine::Camera>();
    camera->depth = 1;
    // Starts inactive, so the flight test can see CreativeStart switch it on and the end of the
    // sequence switch it off again.
    second->SetActive(false);

    engine::GameObject* bossObject = engine::World::NewGameObject("Boss");
    auto* boss = bossObject->AddComponent<Character>();
    boss->SetEnabled(false);
    boss->animator = bossObject->AddComponent<engine::Animator>();

    // A child of the boss, because the won level is expected to detach her and the lost one to
    // leave her there.
    princess = engine::World::NewGameObject("Princess", bossObject->transform());
    princess->transform()->SetPosition({2, 0, 0});
    princess->AddComponent<engine::Animator>();
    auto* object = engine::World::NewGameObject("Creative");
    auto* creative = object->AddComponent<Creative>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* bone = engine::World::NewGameObject("Bone", princess->transform());
      auto* body = bone->AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, the bones stay put until the push; only then may
      // isKinematic turn false.
      body->isKinematic = true;
      body->useGravity = false;
      creative->ragdollRb.emplace_back(body);
    }
    for (int i = 1; i <= viewpoints; ++i) {
      engine::GameObject* point = engine::World::NewGameObject("Point");
      point->transform()->SetPosition({10.0f * i, 2, -5});
      creative->points.emplace_back(point->transform());
    }
    creative->moveTime = kMoveTime;
    creative->creativeCamera = camera;
    creative->boss = boss;
    creative->princess = princess;
    return creative;
  }

  // Takes an absolute clock time, not a duration, and does nothing when that time has passed. The
  // 1e-6 absorbs rounding in the summed frame times: a clock a hair below the target counts as
  // there, instead of costing one more frame.
  void RunUntil(double time) {
    while (runtime.Clock().time + 1e-6 < time) runtime.StepFrame();
  }

  glm::vec3 SecondCamera(const Creative* creative) const {
    return creative->creativeCamera->transform()->position();
  }

  static constexpr float kMoveTime = 1.0f;
  static constexpr glm::vec3 kMain{0, 1, -10};
  engine::Runtime runtime;
  engine::GameObject* princess = nullptr;
  // A list rather than a flag, so a level that ends twice shows up as a second entry.
  std::vector<std::pair<bool, double>> endings;
};

TEST_F(CreativeTest, BossShowsOffForThreeSecondsAtTheStart) {
  Creative* creative = Build(0);
  runtime.StepFrame();
  const engine::Animator* boss = creative->boss->animator.Get();
  EXPECT_EQ(boss->triggerLog(), (std::vector<std::string>{"Creative"}));
  // The moments 2.9 and 3.1 bracket the three seconds, leaving room for the frame grid on either
  // side.
  RunUntil(2.9);
  EXPECT_EQ(boss->triggerLog().size(), 1u);
  RunUntil(3.1);
  EXPECT_EQ(boss->lastTrigger(), "Idle");
}

struct Flights {
  int viewpoints;
  glm::vec3 afterFirstFlight;
  glm::vec3 afterSecondFlight;
};

class CreativeFlightTest : public CreativeTest, public ::testing::WithParamInterface<Flights> {};

// Each flight takes moveTime: to the first viewpoint, to the second half a second after the turn, then
// back to the main camera's position; the level ends as lost after 2 × moveTime + 1.5 s. Fewer viewpoints
// leave the camera where it was.
TEST_P(CreativeFlightTest, SecondCameraFliesAlongTheViewpointsAndTheLevelEndsLost) {
  const Flights& c = GetParam();
  Creative* creative = Build(c.viewpoints);
  runtime.StepFrame();
  const double start = runtime.Clock().time;
  creative->CreativeStart();
  creative->CreativeStart();
  EXPECT_TRUE(creative->creativeCamera->gameObject()->activeSelf());
  RunUntil(start + kMoveTime);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(SecondCamera(creative), c.afterFirstFlight, 1e-3f)));
  // With moveTime 1 the second flight starts at 1.5 s and arrives at 2.5 s after the start.
  RunUntil(start + kMoveTime + 0.5 + kMoveTime);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(SecondCamera(creative), c.afterSecondFlight, 1e-3f)));
  EXPECT_EQ(creative->currentIndex(), c.viewpoints);
  // The ending is due at 3.5 s; waiting until 4 s gives a wrongly repeated one time to be
  // recorded.
  RunUntil(start + 2 * kMoveTime + 1.5 + 0.5);
  ASSERT_EQ(endings.size(), 1u) << "a second CreativeStart runs nothing";
  EXPECT_FALSE(endings[0].first);
  // Events come only on frames, so the ending may be up to one frame off the exact time.
  EXPECT_NEAR(endings[0].second, start + 2 * kMoveTime + 1.5, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(creative->creativeCamera->gameObject()->activeSelf());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(SecondCamera(creative), kMain, 1e-3f)));
  // The showcase's own "Idle" at 3 s falls among the sequence's.
  EXPECT_EQ(creative->boss->animator->triggerLog(),
            (std::vector<std::string>{"Creative", "Push", "Idle", "Idle"}));
}

// With one viewpoint the second flight has no target, so both positions are the same. With none
// the camera is expected at the main camera's (0, 1, -10), a place Build never gives it, so the
// sequence itself must put it there.
INSTANTIATE_TEST_SUITE_P(Viewpoints, CreativeFlightTest,
                         ::testing::Values(Flights{2, {10, 2, -5}, {20, 2, -5}},
                                           Flights{1, {10, 2, -5}, {10, 2, -5}},
                                           Flights{0, {0, 1, -10}, {0, 1, -10}}));

TEST_F(CreativeTest, PushThrowsThePrincessAsARagdollAndDestroysHerLater) {
  Creative* creative = Build(2);
  runtime.StepFrame();
  const double start = runtime.Clock().time;
  creative->CreativeStart();
  // Three frames past the turn at 1.5 s, early enough to read the velocity of the throw.
  RunUntil(start + kMoveTime + 0.5 + 0.05);
  EXPECT_FALSE(princess->GetComponent<engine::Animator>()->enabled());
  for (const auto& bone : creative->ragdollRb) {
    EXPECT_FALSE(bone->isKinematic);
    // The dot product keeps only the part of the velocity along her right side; a throw the other
    // way would be negative and fail.
    EXPECT_GT(glm::dot(bone->velocity, princess->transform()->right()), 9.0f);
  }
  // Turns false once the object is destroyed, whereas the raw `princess` pointer would dangle and
  // could not be asked.
  const engine::Ref<engine::GameObject> held = princess;
  RunUntil(start + 2 * kMoveTime + 1.5 + 2.9);
  EXPECT_TRUE(held);
  RunUntil(start + 2 * kMoveTime + 1.5 + 3.1);
  EXPECT_FALSE(held);
}

TEST_F(CreativeTest, AWonLevelMakesThePrincessStepAsideAndDanceALostOneLeavesHer) {
  Creative* creative = Build(1);
  runtime.StepFrame();
  const glm::vec3 start = princess->transform()->position();
  EventManager::GameOver.Invoke(false);
  // Longer than the 0.6 s allowed for her step aside below, so a move wrongly started by a loss
  // would have shown.
  RunUntil(runtime.Clock().time + 1.0);
  EXPECT_EQ(princess->transform()->parent(), creative->boss->transform());
  EXPECT_EQ(princess->transform()->position(), start);
  EXPECT_EQ(princess->GetComponent<engine::Animator>()->lastTrigger(), "");

  EventManager::GameOver.Invoke(true);
  // Checked with no frame in between: detaching and the dance trigger happen inside the event
  // call, and only the step takes time.
  EXPECT_EQ(princess->transform()->parent(), nullptr);
  EXPECT_EQ(princess->GetComponent<engine::Animator>()->lastTrigger(), "Dance");
  RunUntil(runtime.Clock().time + 0.6);
  const glm::vec3 aside = start + princess->transform()->forward() - 1.7f * princess->transform()->right();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(princess->transform()->position(), aside, 1e-3f)));
}

}  // namespace
