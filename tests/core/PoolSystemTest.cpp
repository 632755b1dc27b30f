/*
 * Exercises the life cycle of pooled copies: Spawn hands one out, it switches itself off after two
 * seconds, and the pool then lists it in objectPool for the next Spawn. The tests advance
 * simulated time through the runtime and compare the list with the active flags of the copies. A
 * copy is therefore either in use or listed, unless the pool was disabled when it expired.
 */
#include "core/PoolSystem.h"

#include <gtest/gtest.h>

#include "core/PoolEvent.h"
#include "core/PoolObject.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace {

class PoolSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    runtime.Scenes().CreateEmptyScene("Test");
    pool = engine::World::NewGameObject("Pool")->AddComponent<PoolSystem>();
    parent = engine::World::NewGameObject("Effects")->transform();
    other = engine::World::NewGameObject("Other")->transform();
  }
  void TearDown() override { testsupport::ResetProcessState(); }
  engine::GameObject* Spawn(glm::vec3 pos, engine::Transform* under) {
    return pool->Spawn(effect, pos, glm::quat(1, 0, 0, 0), under);
  }

  engine::Runtime runtime;
  // The build function adds nothing, so a PoolObject found on a copy was put there by the pool.
  engine::Template effect{"Spark", [](engine::GameObject&) {}};
  PoolSystem* pool = nullptr;
  engine::Transform* parent = nullptr;
  engine::Transform* other = nullptr;
};

TEST_F(PoolSystemTest, CopiesExpireAfterTwoSecondsInHandBackOrder) {
  engine::GameObject* a = Spawn({1, 0, 0}, parent);
  engine::GameObject* b = Spawn({2, 0, 0}, parent);
  engine::GameObject* c = Spawn({3, 0, 0}, parent);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(a->transform()->parent(), parent);
  EXPECT_EQ(a->transform()->position(), glm::vec3(1, 0, 0));
  EXPECT_NE(a->GetComponent<PoolObject>(), nullptr);
  EXPECT_TRUE(pool->objectPool.empty()) << "copies in use are not listed";
  // Stops one frame of 1/60 s short of the limit, so the single step that follows pins the expiry
  // to an exact frame.
  runtime.StepSeconds(2.0 - 1.0 / 60.0);
  EXPECT_TRUE(pool->objectPool.empty());
  EXPECT_TRUE(a->activeSelf());
  runtime.StepFrame();  // t = 2 s
  ASSERT_EQ(pool->objectPool.size(), 3u);
  EXPECT_EQ(pool->objectPool[0].Get(), a);
  EXPECT_EQ(pool->objectPool[1].Get(), b);
  EXPECT_EQ(pool->objectPool[2].Get(), c);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf() || c->activeSelf());
}

TEST_F(PoolSystemTest, SpawnAfterExpiryReusesTheFirstCopyUnderItsOwnParent) {
  engine::GameObject* first = Spawn({0, 0, 0}, parent);
  runtime.StepSeconds(1.0);
  Spawn({0, 0, 0}, parent);
  runtime.StepSeconds(1.5);  // t = 2.5 s: the first has expired, the second has not
  ASSERT_EQ(pool->objectPool.size(), 1u);
  // Counted before the second Spawn, so an equal count afterwards shows that no object was
  // created.
  const std::size_t objects = runtime.Scenes().ActiveScene()->ObjectCount();
  engine::GameObject* reused = Spawn({5, 6, 7}, other);
  EXPECT_EQ(reused, first);
  EXPECT_EQ(runtime.Scenes().ActiveScene()->ObjectCount(), objects) << "no new copy";
  EXPECT_TRUE(reused->activeSelf());
  EXPECT_EQ(reused->transform()->parent(), parent) << "the parent argument is not used on reuse";
  EXPECT_EQ(reused->transform()->position(), glm::vec3(5, 6, 7));
  EXPECT_TRUE(pool->objectPool.empty()) << "the second copy is still in use";
  // Time reaches 4.5 s. The second copy, spawned at 1 s, expired at 3 s, and the reused one,
  // enabled again at 2.5 s, expires now, so both are listed.
  runtime.StepSeconds(2.0);
  EXPECT_FALSE(reused->activeSelf()) << "a reused copy expires two seconds after its new enabling";
  EXPECT_EQ(pool->objectPool.size(), 2u);
}

TEST_F(PoolSystemTest, DisabledPoolStopsListingAndDestroyedEntriesAreSkipped) {
  engine::GameObject* a = Spawn({0, 0, 0}, parent);
  engine::GameObject* b = Spawn({0, 0, 0}, parent);
  runtime.StepSeconds(2.0);
  ASSERT_EQ(pool->objectPool.size(), 2u);
  // The destroyed copy was listed first, so the next Spawn has to pass over its dead entry to
  // reach b.
  engine::World::DestroyImmediate(a);
  EXPECT_EQ(Spawn({0, 0, 0}, parent), b);
  // Expiry does not depend on the pool being enabled: b still goes inactive, but it is not put
  // back in the list.
  pool->SetEnabled(false);
  runtime.StepSeconds(2.0);
  EXPECT_TRUE(pool->objectPool.empty());
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
