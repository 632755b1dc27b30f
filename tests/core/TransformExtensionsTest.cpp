/*
 * Tests the transform helpers against real objects in a scene: removing children, setting one
 * world coordinate and turning towards a point. Removal is checked through Ref handles, which show
 * whether an object went at once or at the end of the frame. Turning is checked by the angle left
 * between the forward direction and the target.
 */
#include "core/TransformExtensions.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/Extensions.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

class TransformExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Test"); }
  engine::Transform* Make(const char* name, engine::Transform* parent = nullptr) {
    return engine::World::NewGameObject(name, parent)->transform();
  }
  // Rounding can push the dot product slightly past 1, where acos returns NaN, hence the clamp.
  // The target must not equal the position, since a zero vector cannot be normalized.
  float AngleToTarget(const engine::Transform* t, glm::vec3 target) {
    const glm::vec3 dir = glm::normalize(target - t->position());
    return glm::degrees(std::acos(std::clamp(glm::dot(t->forward(), dir), -1.0f, 1.0f)));
  }
  engine::Runtime runtime;
};

TEST_F(TransformExtensionsTest, ClearAllChildrensRemovesThemBeforeReturning) {
  engine::Transform* root = Make("Root");
  // Clearing a transform without children has to be harmless.
  Brenvik::TransformExtensions::ClearAllChildrens(root, false);
  EXPECT_EQ(root->childCount(), 0);
  engine::Transform* child = Make("A", root);
  Make("B", root);
  Make("Grandchild", child);
  engine::Ref<engine::Transform> watched = child;
  Brenvik::TransformExtensions::ClearAllChildrens(root, true);
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_FALSE(watched);
}

TEST_F(TransformExtensionsTest, ClearAllChildDestroysChildrenAtTheEndOfTheFrame) {
  engine::Transform* root = Make("Root");
  engine::Ref<engine::Transform> a = Make("A", root);
  Make("B", root);
  Corvane::Extensions::ClearAllChild(root->gameObject());
  // The child outlives the call and goes only when the frame is stepped, unlike with
  // ClearAllChildrens above.
  EXPECT_TRUE(a);
  runtime.StepFrame();
  EXPECT_FALSE(a);
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(TransformExtensionsTest, SetPosChangesOneWorldCoordinate) {
  engine::Transform* parent = Make("Parent");
  // The offset parent separates world from local coordinates: writing 7 to the local x would put
  // the child at world x 17.
  parent->SetPosition({10, 10, 10});
  engine::Transform* t = Make("T", parent);
  t->SetPosition({1, 2, 3});
  Brenvik::TransformExtensions::SetXPos(t, 7);
  Brenvik::TransformExtensions::SetYPos(t, 8);
  EXPECT_EQ(t->position(), glm::vec3(7, 8, 3));
  Brenvik::TransformExtensions::SetZPos(t, -1);
  EXPECT_EQ(t->position(), glm::vec3(7, 8, -1));
}

TEST_F(TransformExtensionsTest, SmoothLookAtLinearTurnsAtMostSpeedDegrees) {
  engine::Transform* t = Make("T");
  const glm::vec3 target{10, 0, 0};  // 90 degrees to the right of forward
  Brenvik::TransformExtensions::SmoothLookAtLinear(t, target, 30);
  EXPECT_NEAR(AngleToTarget(t, target), 60.0f, 0.05f);
  // Only 60 degrees are left and 100 are allowed, so the turn must stop at the target instead of
  // overshooting.
  Brenvik::TransformExtensions::SmoothLookAtLinear(t, target, 100);
  EXPECT_NEAR(AngleToTarget(t, target), 0.0f, 0.05f);
  // Looking straight up is the awkward case, because the view direction is parallel to the up
  // axis; the NaN check below guards the result.
  Brenvik::TransformExtensions::SmoothLookAtLinear(t, glm::vec3{0, 50, 0}, 1000);  // straight up
  EXPECT_NEAR(AngleToTarget(t, {0, 50, 0}), 0.0f, 0.05f);
  EXPECT_FALSE(std::isnan(t->rotation().w));
}

TEST_F(TransformExtensionsTest, SmoothLookAtClosesInByFrameTimeTimesSpeed) {
  engine::Transform* t = Make("T");
  const glm::vec3 target{0, 0, -10};  // straight behind
  // One frame has to pass first so that there is a frame time to multiply the speed by.
  runtime.StepFrame();
  Brenvik::TransformExtensions::SmoothLookAt(t, {10, 0, 0}, 0);
  EXPECT_NEAR(AngleToTarget(t, {0, 0, 10}), 0.0f, 1e-3f) << "speed 0 keeps the rotation";
  // At 1/60 s a frame, speed 1000 gives a factor of about 16.7, which is limited to 1. The target
  // lies 180 degrees away, where the axis of the turn is ambiguous.
  for (int i = 0; i < 3; ++i) Brenvik::TransformExtensions::SmoothLookAt(t, target, 1000);
  EXPECT_NEAR(AngleToTarget(t, target), 0.0f, 0.05f) << "a factor above 1 is clamped to a full turn";
}

}  // namespace
