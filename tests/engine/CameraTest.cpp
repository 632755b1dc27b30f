/*
 * Checks the camera's projection both ways, from world point to pixel and from pixel to ray, along
 * with its matrices, the choice of main camera and the fitted field of view. The fixture sets an
 * 800 x 600 screen, so expected pixels can be worked out by hand. The z of a projected point is
 * its distance along the view direction, not a normalised depth.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <utility>

#include "ScreenSizeScope.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Test"); }
  // The tag goes on the game object, and Camera::main() is expected to find it there.
  Camera* MakeCamera(const char* name, const char* tag = "") {
    GameObject* object = World::NewGameObject(name);
    object->tag = tag;
    return object->AddComponent<Camera>();
  }

  // Declared before the runtime, so it is constructed first and destroyed last.
  ScreenSizeScope screen{800, 600};
  Runtime runtime;
};

TEST_F(CameraTest, ProjectsLeftHandedWithYUpAndOriginBottomLeft) {
  Camera* camera = MakeCamera("camera");
  camera->fieldOfView = 90.0f;  // tan(45°) = 1: at depth d the view is d high above the centre
  // At depth 1 the half width is the aspect 4/3, so x = 1 is 3/4 of the way to the right edge.
  ExpectNear(camera->WorldToScreenPoint({1, 0, 1}), {700, 300, 1}, 1e-3f);
  // At depth 2 the view reaches 2 above the centre, so y = 1 is half way up: 300 + 150 = 450.
  ExpectNear(camera->WorldToScreenPoint({0, 1, 2}), {400, 450, 2}, 1e-3f);
  // Half the width and half the height at depth 1, both negative, land on the bottom-left corner.
  ExpectNear(camera->WorldToScreenPoint({-4.0f / 3.0f, -1, 1}), {0, 0, 1}, 1e-3f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f) << "behind the camera";

  // Turned to look along +x: what was to the right is now in front.
  camera->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(camera->WorldToScreenPoint({2, 0, 0}), {400, 300, 2}, 1e-3f);
  EXPECT_GT(camera->WorldToScreenPoint({2, 0, -1}).x, 400.0f) << "-z is on the right when looking along +x";
}

TEST_F(CameraTest, ScreenPointToRayInvertsWorldToScreenPoint) {
  Camera* camera = MakeCamera("camera");
  camera->transform()->SetPosition({3, 8, -12});
  camera->transform()->SetEulerAngles({25, -30, 0});
  camera->fieldOfView = 50.0f;

  const Ray centre = camera->ScreenPointToRay({400, 300});
  ExpectNear(centre.direction, camera->transform()->forward(), 1e-5f);
  // The ray starts 0.3 in front of the camera, not at the camera's position.
  ExpectNear(centre.origin, camera->transform()->position() + camera->transform()->forward() * 0.3f, 1e-5f);

  for (glm::vec2 pixel : {glm::vec2{400, 300}, glm::vec2{0, 0}, glm::vec2{800, 600}, glm::vec2{123, 456}}) {
    const Ray ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    for (float distance : {0.0f, 5.0f, 40.0f}) {
      const glm::vec3 world = ray.GetPoint(distance);
      // Away from the centre a ray leaves at an angle, so distance along it is not depth; the dot
      // product takes the part along forward.
      const float depth = glm::dot(world - camera->transform()->position(), camera->transform()->forward());
      ExpectNear(camera->WorldToScreenPoint(world), {pixel, depth}, 2e-3f);
    }
  }
}

TEST_F(CameraTest, MatricesAgreeWithTheClipPlanes) {
  Camera* camera = MakeCamera("camera");
  camera->transform()->SetPosition({1, 2, 3});
  camera->transform()->SetLocalScale({4, 4, 4});  // scale never reaches the view
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const glm::vec3 forward = camera->transform()->forward();
  const auto depthAt = [&](float distance) {
    const glm::vec4 clip = viewProjection * glm::vec4(glm::vec3(1, 2, 3) + forward * distance, 1.0f);
    // Dividing by w gives normalised depth, expected to run from -1 at the near plane to 1 at the
    // far plane.
    return clip.z / clip.w;
  };
  EXPECT_NEAR(depthAt(camera->nearClipPlane), -1.0f, 1e-4f);
  EXPECT_NEAR(depthAt(camera->farClipPlane), 1.0f, 1e-3f);
  // One unit ahead of the camera gives view z = +1, so view space looks along +z. If the scale of
  // 4 got in, it would be 0.25.
  ExpectNear(glm::vec3(camera->ViewMatrix() * glm::vec4(1, 2, 4, 1)), {0, 0, 1}, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first");
  Camera* tagged = MakeCamera("tagged", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged) << "the tag wins over creation order";
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // This camera is itself enabled, so only its inactive object can rule it out.
  Camera* hiddenTagged = MakeCamera("hidden", "MainCamera");
  hiddenTagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FitAspectWidensTheFieldOnANarrowScreenOnly) {
  Camera* camera = MakeCamera("camera");
  camera->fieldOfView = 90.0f;
  // At 90 degrees the fitted view is 16/9 wide on each side at depth 1. On 800 x 600, with aspect
  // 4/3, keeping that width takes a half height of (16/9) / (4/3) = 4/3 instead of 1, so the
  // vertical field grows.
  camera->fitAspect = 16.0f / 9.0f;
  // A point on the right edge of a 16:9 view at depth 1 stays on the right edge of an upright screen.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{800, 600}}) {
    ScreenSizeScope narrow(w, h);
    ExpectNear(camera->WorldToScreenPoint({16.0f / 9.0f, 0, 1}), {static_cast<float>(w), h / 2.0f, 1}, 1e-2f);
    ExpectNear(camera->ScreenPointToRay({static_cast<float>(w), h / 2.0f}).direction,
               glm::normalize(glm::vec3{16.0f / 9.0f, 0, 1}), 1e-5f);
  }
  ScreenSizeScope wide(2560, 1080);
  EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), 90.0f) << "a wider screen keeps the vertical field";
}

TEST(ScreenTest, RefusesSizesWithoutPixels) {
  ScreenSizeScope screen(640, 480);
  testsupport::QuietLog log;
  // One bad side refuses the whole call: the valid height of 100 is not taken either.
  Screen::SetSize(0, 100);
  Screen::SetSize(100, -1);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
  EXPECT_TRUE(log.Contains("Screen::SetSize: refused 0 x 100, both must be at least 1"));
  EXPECT_EQ(log.Records().size(), 2u);
}

}  // namespace
}  // namespace engine
