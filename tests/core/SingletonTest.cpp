/*
 * Pins down how Singleton finds, creates and replaces its one instance. Instance() returns a
 * component already in the scene or makes an object for it, and a later duplicate removes its own
 * object. The instance belongs to its scene, so loading another scene leads to a new one.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"

namespace Corvane {

class TestManager : public Singleton<TestManager> {};

namespace {

TEST(SingletonTest, InstanceCreatesExactlyOneObjectNamedAfterTheType) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Test");
  TestManager* made = TestManager::Instance();
  ASSERT_NE(made, nullptr);
  // The name includes the namespace, so moving TestManager out of Corvane would change the
  // expected text.
  EXPECT_EQ(made->gameObject()->name, "Corvane.TestManager");
  EXPECT_EQ(TestManager::Instance(), made);
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(SingletonTest, FindsAnExistingOneAndLaterOnesDestroyTheirOwnObject) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Test");
  TestManager* placed = nullptr;
  {
    // Found before its own Awake has run: it must not destroy itself when it wakes.
    engine::Scene::BuildScope scope(scene);
    placed = scene.CreateGameObject("Placed")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
  }
  // Held through a Ref, which turns false once the object is destroyed; a raw pointer could not be
  // tested after the frame.
  engine::Ref<engine::GameObject> second = scene.CreateGameObject("Second");
  second->AddComponent<TestManager>();
  runtime.StepFrame();
  EXPECT_FALSE(second) << "the first one wins";
  EXPECT_TRUE(placed->IsAlive());
  EXPECT_EQ(TestManager::Instance(), placed);
}

TEST(SingletonTest, InstanceOfAnUnloadedSceneIsReplaced) {
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("First");
  TestManager* first = TestManager::Instance();
  engine::Ref<TestManager> old = first;
  runtime.Scenes().CreateEmptyScene("Second");
  EXPECT_FALSE(old);
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(second->gameObject()->scene()->name(), "Second");
}

}  // namespace
}  // namespace Corvane
