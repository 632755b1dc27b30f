// The camera's walk along its viewpoints and its manual moves.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "combat/CameraManager.h"
#include "core/EventManager.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace {

// Runs a CameraManager inside a live engine runtime: the tests raise camera events, step frames
// and compare the transform, the index and the number of completions. SetUp creates the scene that
// MakeCamera builds into, and the tests run a frame or more after MakeCamera before they raise an
// event. A move lasts one second, so 30 frames reach its middle and 60 frames its end.
class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    EventManager::CameraMoveCompleted.Add(this, [this] { ++completions; });
    runtime.Scenes().CreateEmptyScene("Camera");
  }
  void TearDown() override { testsupport::ResetProcessState(); }

  /// A camera manager at the origin with three viewpoints at x 10, 20, 30 turned 90° about y.
  CameraManager* MakeCamera(bool playOnStart, bool posMove = true, bool rotMove = true) {
    // The scope stays open until the function returns, so it also covers the fields that are
    // assigned after AddComponent.
    engine::Scene::BuildScope scope(*engine::World::ActiveScene());
    engine::GameObject* parent = engine::World::NewGameObject("Points");
    for (int i = 1; i <= 3; ++i) {
      engine::GameObject* point = engine::World::NewGameObject("Point", parent->transform());
      point->transform()->SetPosition({10.0f * i, 0, 0});
      point->transform()->SetRotation(kTurned);
    }
    shop = engine::World::NewGameObject("Shop")->transform();
    // The shop lies off the x axis on which the viewpoints stand, so arriving there cannot be
    // mistaken for a step along the list.
    shop->SetPosition({0, 5, -5});
    engine::GameObject* object = engine::World::NewGameObject("Main Camera");
    object->AddComponent<engine::Camera>();
    auto* manager = object->AddComponent<CameraManager>();
    manager->moveTime = 1.0f;
    manager->moveType = engine::Ease::Linear;
    manager->playOnStart = playOnStart;
    manager->posMove = posMove;
    manager->rotMove = rotMove;
    manager->pointParent = parent->transform();
    manager->shopPoint = shop;
    return manager;
  }
  static glm::vec3 Position(const CameraManager* m) { return m->transform()->position(); }

  const glm::quat kTurned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  engine::Runtime runtime;
  engine::Transform* shop = nullptr;
  int completions = 0;
};

TEST_F(CameraManagerTest, PlayOnStartVisitsTheViewpointsInChildOrderAndStopsAtTheEnd) {
  CameraManager* manager = MakeCamera(true);
  runtime.StepFrame();
  ASSERT_EQ(manager->points.size(), 3u);
  // The first frame starts the move without advancing it. Half a second later the linear ease is
  // at 0.5, hence x 5.
  runtime.StepFrames(30);
  EXPECT_NEAR(Position(manager).x, 5.0f, 1e-3f);  // moveType Linear eases the position
  runtime.StepFrames(30);
  EXPECT_EQ(Position(manager), glm::vec3(10, 0, 0));
  // The rotation is compared component by component with a tolerance, while the position has to
  // match exactly at the end.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(manager->transform()->rotation(), kTurned, 1e-5f)));
  EXPECT_EQ(completions, 1);
  for (const float x : {20.0f, 30.0f}) {
    EventManager::CameraMoveNextPoint.Invoke();
    runtime.StepSeconds(1.0);
    EXPECT_EQ(Position(manager), glm::vec3(x, 0, 0));
  }
  // A request past the last viewpoint is dropped: no move, no completion, and the index stays at
  // 3, the size of the list.
  EventManager::CameraMoveNextPoint.Invoke();
  runtime.StepSeconds(1.0);
  EXPECT_EQ(Position(manager), glm::vec3(30, 0, 0));
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(manager->currentIndex(), 3);
}

TEST_F(CameraManagerTest, PositionOnlyMovesUseTheDefaultEaseAndStillComplete) {
  CameraManager* manager = MakeCamera(false, true, false);
  runtime.StepFrame();
  EventManager::CameraMoveNextPoint.Invoke();
  runtime.StepFrames(30);
  // moveType is still Linear and would give x 5 here, so 7.5 proves that a position-only move does
  // not use it.
  EXPECT_NEAR(Position(manager).x, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
  runtime.StepFrames(30);
  EXPECT_EQ(Position(manager), glm::vec3(10, 0, 0));
  EXPECT_EQ(manager->transform()->rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(CameraManagerTest, WithNeitherFlagNothingMovesAndNothingCompletes) {
  CameraManager* manager = MakeCamera(true, false, false);
  // One and a half seconds is longer than a move, so one started by mistake would have completed
  // and been counted.
  runtime.StepSeconds(1.5);
  EventManager::CameraMoveNextPoint.Invoke();
  EventManager::CameraMoveManuelPos.Invoke(shop);
  runtime.StepSeconds(1.5);
  EXPECT_EQ(Position(manager), glm::vec3(0));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager->currentIndex(), 0);
}

TEST_F(CameraManagerTest, ManualMovesToTheShopAndBackLeaveTheListWhereItWas) {
  CameraManager* manager = MakeCamera(false);
  testsupport::QuietLog log;
  runtime.StepFrame();
  EventManager::CameraMoveManuelPos.Invoke(manager->shopPoint.Get());
  runtime.StepSeconds(1.0);
  EXPECT_EQ(Position(manager), glm::vec3(0, 5, -5));
  EventManager::CameraMoveManuelPos.Invoke(manager->points[0].Get());
  runtime.StepSeconds(1.0);
  EXPECT_EQ(Position(manager), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(log.Count(CameraManager::kManuelMoveLog), 2);
  // Visiting points[0] by hand does not count as a step, so the next list request still heads for
  // the first viewpoint.
  EXPECT_EQ(manager->currentIndex(), 0);
  EventManager::CameraMoveNextPoint.Invoke();
  runtime.StepSeconds(1.0);
  EXPECT_EQ(manager->currentIndex(), 1);
}

TEST_F(CameraManagerTest, ASecondRequestBeforeTheFirstEndsTargetsTheSamePointAndBothAdvance) {
  CameraManager* manager = MakeCamera(false);
  runtime.StepFrame();
  EventManager::CameraMoveNextPoint.Invoke();
  runtime.StepFrames(10);
  EventManager::CameraMoveNextPoint.Invoke();
  // The second move starts 10 frames after the first and ends about 1.17 seconds after it, so 1.2
  // seconds cover both. The index goes from 0 to 2 although the viewpoint at x 20 is never
  // visited.
  runtime.StepSeconds(1.2);
  EXPECT_EQ(Position(manager), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(manager->currentIndex(), 2);
}

}  // namespace
