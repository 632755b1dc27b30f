/*
 * Places colliders, rigid bodies and a camera in an empty scene and checks ray hits, body motion
 * and pointer presses against values worked out by hand. Ray tests query the scene directly after
 * placing boxes, without running a frame. Motion tests advance the runtime in steps of 0.02 s, and
 * the pointer test queues input and then steps a frame to have it delivered. The fixture's scene
 * has to exist before objects are added to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "ScreenSizeScope.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the two points.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Test"); }

  // With the default collider size and scale the box reaches 0.5 from its centre on each axis, so
  // one placed at z = 5 is entered at z = 4.5.
  BoxCollider* Box(const char* name, glm::vec3 position, int layer = Layers::Default) {
    GameObject* object = World::NewGameObject(name);
    object->transform()->SetPosition(position);
    object->layer = layer;
    return object->AddComponent<BoxCollider>();
  }

  const Ray forward{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  Runtime runtime;
};

TEST_F(PhysicsTest, NearestHitSkipsMaskedLayersInactiveObjectsAndDisabledColliders) {
  // The boxes that must be skipped stand nearer than those expected, so a filter that fails shows
  // up as a wrong, closer hit.
  BoxCollider* disabled = Box("disabled", {0, 0, 2});
  disabled->SetEnabled(false);
  Box("inactive", {0, 0, 3})->gameObject()->SetActive(false);
  BoxCollider* ignored = Box("ignored", {0, 0, 4}, Layers::IgnoreRaycast);
  BoxCollider* onLayer8 = Box("layer8", {0, 0, 5}, 8);
  BoxCollider* plain = Box("plain", {0, 0, 10});

  struct Case {
    int mask;
    BoxCollider* expected;
  };
  // The default mask leaves out IgnoreRaycast, so the ray passes the box at 4 and hits layer 8 at
  // 5. Clearing bit 8 as well leaves the plain box at 10, while the full mask brings back the one
  // at 4. No box is on layer 3, and an empty mask matches nothing.
  const Case cases[] = {
      {kDefaultRaycastLayers, onLayer8},
      {kDefaultRaycastLayers & ~LayerMask::Bit(8), plain},
      {kAllLayers, ignored},
      {LayerMask::Bit(Layers::IgnoreRaycast), ignored},
      {LayerMask::Bit(3), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(forward, hit, INFINITY, c.mask);
    EXPECT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
    // The hit is looked at only after a successful cast; nothing is expected of its contents after
    // a miss.
    if (found) {
      EXPECT_EQ(hit.collider, c.expected) << "mask " << c.mask;
    }
  }

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(forward, hit, 4.4f)) << "the layer-8 box starts at 4.5";
  // The reach is inclusive: a face exactly at 4.5 is still hit with a reach of 4.5.
  ASSERT_TRUE(Physics::Raycast(forward, hit, 4.5f));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.transform, onLayer8->transform());
}

TEST_F(PhysicsTest, RotatedScaledBoxGivesTheEntryPointAndDistance) {
  // Half extents 1 along the box's x and 0.5 along its z, turned 45 degrees about y: the z axis through the
  // centre leaves the box 0.5 / cos 45 from the centre.
  BoxCollider* box = Box("turned", {0, 0, 10});
  box->transform()->SetEulerAngles({0, 45, 0});
  box->transform()->SetLocalScale({2, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  // The cosine of 45 degrees is about 0.7071, so the ray enters 0.7071 before the centre, at a
  // distance of about 9.2929.
  const float expected = 10.0f - 0.5f / std::cos(glm::radians(45.0f));
  EXPECT_NEAR(hit.distance, expected, 1e-4f);
  ExpectNear(hit.point, {0, 0, expected});

  // A non-unit direction is normalised: the distance stays in world units.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 7}}, hit));
  EXPECT_NEAR(hit.distance, expected, 1e-4f);

  // Just above the box (its y extent is ±0.5) misses.
  EXPECT_FALSE(Physics::Raycast({{0, 0.51f, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, CentreAndParentScaleMoveAndGrowTheBox) {
  GameObject* parent = World::NewGameObject("parent");
  parent->transform()->SetLocalScale(glm::vec3(3.0f));
  GameObject* child = World::NewGameObject("child", parent->transform());
  auto* box = child->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};  // world centre (0, 3, 0), half extent 1.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 3, -10}, {0, 0, 1}}, hit));
  // The front face lies at z = -1.5, so a ray starting at z = -10 travels 8.5 to reach it.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  ExpectNear(hit.point, {0, 3, -1.5f});
  // The box now spans y from 1.5 to 4.5, so a ray along y = 0 passes below it.
  EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit)) << "the box no longer covers the origin";

  child->transform()->SetLocalScale({1, 0, 1});
  EXPECT_FALSE(Physics::Raycast({{0, 3, -10}, {0, 0, 1}}, hit)) << "a box scaled flat to nothing is not hit";
}

TEST_F(PhysicsTest, RaysStartingInsideOrPointingAwayMiss) {
  // This box spans -0.5 to 0.5 on each axis, and every ray below runs along its centre line or has
  // no direction, so none misses by passing beside it.
  Box("box", {0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit)) << "origin inside the box";
  EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, {0, 0, 1}}, hit)) << "box behind the ray";
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 0}}, hit)) << "no direction";
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit, -1.0f)) << "negative reach";
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistance) {
  // Added out of order, so neither the order of creation nor its reverse would pass as sorted.
  Box("far", {0, 0, 9});
  Box("near", {0, 0, 3});
  Box("middle", {0, 0, 6});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(forward);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "near");
  EXPECT_EQ(hits[1].collider->name(), "middle");
  EXPECT_EQ(hits[2].collider->name(), "far");
}

TEST_F(PhysicsTest, ImpulseThenGravityFollowsSemiImplicitEuler) {
  auto* body = World::NewGameObject("body")->AddComponent<Rigidbody>();
  body->AddForce({0, 5, 0}, ForceMode::Impulse);
  const float step = 0.02f;
  const int steps = 40;
  // An impulse of 5 on a body of mass 1 gives a starting velocity of 5.
  float velocity = 5.0f;
  float height = 0.0f;
  for (int i = 0; i < steps; ++i) {
    // Velocity is updated before height, so each step moves by the new velocity. Swapping the two
    // lines would give explicit Euler and a different height after the 40 steps.
    velocity += Physics::gravity.y * step;
    height += velocity * step;
  }
  for (int i = 0; i < steps; ++i) runtime.Frame(step);
  EXPECT_NEAR(body->transform()->position().y, height, 1e-4f);
  EXPECT_NEAR(body->velocity.y, velocity, 1e-4f);
  EXPECT_FLOAT_EQ(body->transform()->position().x, 0.0f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration ignores mass, 10 * 0.02 = 0.2. Impulse
    // ignores the step, 10 / 2 = 5, and VelocityChange ignores both and stays 10.
    float velocityAfterOneStep;
  };
  // A push of 10 on a body of mass 2 without gravity, then one step of 0.02 s.
  for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                        Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    auto* body = World::NewGameObject("body")->AddComponent<Rigidbody>();
    body->mass = 2.0f;
    body->useGravity = false;
    body->AddForce({10, 0, 0}, c.mode);
    runtime.Frame(0.02f);
    EXPECT_NEAR(body->velocity.x, c.velocityAfterOneStep, 1e-5f) << static_cast<int>(c.mode);
    // The position already moves by the new velocity in the same step, for example 5 * 0.02 = 0.1
    // for Impulse.
    EXPECT_NEAR(body->transform()->position().x, c.velocityAfterOneStep * 0.02f, 1e-6f);
    World::DestroyImmediate(body->gameObject());
  }
}

TEST_F(PhysicsTest, KinematicBodyStaysAndSpinningBodyTurns) {
  auto* still = World::NewGameObject("still")->AddComponent<Rigidbody>();
  // A kinematic body must not be moved by its velocity, the impulse or gravity, which is left on
  // here.
  still->isKinematic = true;
  still->velocity = {1, 1, 1};
  still->AddForce({0, 100, 0}, ForceMode::Impulse);
  auto* spinner = World::NewGameObject("spinner")->AddComponent<Rigidbody>();
  spinner->useGravity = false;
  spinner->angularVelocity = {0, glm::pi<float>(), 0};  // half a turn per second
  // 25 steps of 0.02 s make half a second, so the spinner makes a quarter turn and its forward
  // axis goes from +z to +x.
  for (int i = 0; i < 25; ++i) runtime.Frame(0.02f);
  ExpectNear(still->transform()->position(), {0, 0, 0});
  ExpectNear(spinner->transform()->forward(), {1, 0, 0}, 1e-4f);
  ExpectNear(spinner->transform()->position(), {0, 0, 0});
}

// Counts the presses delivered to its own object, so two on one object show whether each component
// is told.
class PressCounter : public Component {
 public:
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

TEST_F(PhysicsTest, PointerPressReachesEveryComponentOfTheNearestCollider) {
  // On an 800 by 600 screen the point (400, 300) is the centre, so a press there is cast from the
  // camera straight along +z, through both boxes.
  ScreenSizeScope screen(800, 600);
  GameObject* camera = World::NewGameObject("camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  BoxCollider* front = Box("front", {0, 0, 0});
  auto* first = front->gameObject()->AddComponent<PressCounter>();
  auto* second = front->gameObject()->AddComponent<PressCounter>();
  auto* behind = Box("behind", {0, 0, 5})->gameObject()->AddComponent<PressCounter>();

  runtime.Input().PointerMove({400, 300});
  // Setting the held flag without PointerPress gives a pointer that is down but did not go down in
  // this frame, which must not count as a press.
  runtime.Input().pointerHeld = true;
  runtime.StepFrame();
  EXPECT_EQ(first->presses, 0) << "held without going down this frame";

  runtime.Input().PointerPress({400, 300});
  runtime.StepFrame();
  EXPECT_EQ(first->presses, 1);
  EXPECT_EQ(second->presses, 1);
  EXPECT_EQ(behind->presses, 0);

  // A point near the corner sends the ray well away from the z axis, where both boxes stand.
  runtime.Input().PointerPress({10, 10});
  runtime.StepFrame();
  EXPECT_EQ(first->presses, 1) << "a press beside the box";

  // The layer is changed on a live object and has to take effect at the next press, without adding
  // the collider again.
  front->gameObject()->layer = Layers::IgnoreRaycast;
  runtime.Input().PointerPress({400, 300});
  runtime.StepFrame();
  EXPECT_EQ(first->presses, 1);
  EXPECT_EQ(behind->presses, 1) << "presses pass through objects on IgnoreRaycast";

  front->gameObject()->layer = Layers::Default;
  runtime.Input().PointerPress({400, 300});
  // Both events fall in the same frame, so the press position has to be kept apart from the
  // current pointer position.
  runtime.Input().PointerMove({10, 10});
  runtime.StepFrame();
  EXPECT_EQ(first->presses, 2) << "a press is cast where it went down, not where the pointer moved on to";
}

}  // namespace
}  // namespace engine
