#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

// Equal to the bit, a zero's sign included; a NaN only has to meet a NaN (which of two NaNs an addition
// passes on is the compiler's choice of operand order, in glm's product as anywhere).
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
  }
  return true;
}

glm::vec3 GlmProduct(const glm::mat4& m, const glm::vec3& p) {
  return glm::vec3(m * glm::vec4(p, 1.0f));
}

// World placements are cached and rebuilt from the parents' matrices; every read must give what glm's
// product of those matrices gives, to the bit, or positions drift from what recorded runs expect.
TEST(TransformTest, PointsThroughThePlacementMatchGlmsProductToTheBit) {
  Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Test");
  Transform* column = World::NewGameObject("Column")->transform();
  column->SetLocalPosition({4.0f, -0.0f, 0.5f});
  column->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  Transform* floor = World::NewGameObject("Floor", column)->transform();
  floor->SetLocalPosition({0.0f, 2.0f, 0.0f});
  floor->SetLocalScale({1.2f, 1.2f, -0.7f});
  Transform* figure = World::NewGameObject("Figure", floor)->transform();
  Transform* grouped =
      World::NewGameObject("Grouped", World::NewGameObject("Group")->transform())->transform();

  constexpr float kInf = std::numeric_limits<float>::infinity();
  const glm::vec3 points[] = {{1.0f, 2.0f, 3.0f},   {-0.0f, 0.0f, -0.0f}, {0.0f, -5.5f, 1e-30f},
                              {-1e30f, 7.0f, 0.1f}, {kInf, 1.0f, 0.0f},   {0.3f, -0.0f, -kInf}};
  for (Transform* t : {column, floor, figure, grouped}) {
    for (const glm::vec3& p : points) {
      EXPECT_TRUE(SameBits(t->TransformPoint(p), GlmProduct(t->localToWorldMatrix(), p)))
          << t->gameObject()->name;
      EXPECT_TRUE(SameBits(t->InverseTransformPoint(p), GlmProduct(t->worldToLocalMatrix(), p)))
          << t->gameObject()->name;
      t->SetPosition(p);
      const glm::mat4 parentInverse =
          glm::inverse(t->parent() ? t->parent()->localToWorldMatrix() : glm::mat4(1.0f));
      EXPECT_TRUE(SameBits(t->localPosition(), t->parent() ? GlmProduct(parentInverse, p) : p));
      const glm::mat4 parentMatrix = t->parent() ? t->parent()->localToWorldMatrix() : glm::mat4(1.0f);
      EXPECT_TRUE(SameBits(t->position(), t->parent() ? GlmProduct(parentMatrix, t->localPosition()) : p));
    }
  }
}

TEST(TransformTest, MovingAnAncestorMovesWhatWasReadBelowIt) {
  Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Test");
  Transform* column = World::NewGameObject("Column")->transform();
  Transform* floor = World::NewGameObject("Floor", column)->transform();
  Transform* figure = World::NewGameObject("Figure", floor)->transform();
  figure->SetLocalPosition({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(figure->position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(figure->lossyScale(), glm::vec3(1.0f));

  column->SetLocalPosition({0.0f, 10.0f, 0.0f});
  EXPECT_EQ(figure->position(), glm::vec3(1.0f, 10.0f, 0.0f));
  floor->SetLocalScale(glm::vec3(2.0f));  // read only the scale first: the position must still follow
  EXPECT_EQ(figure->lossyScale(), glm::vec3(2.0f));
  EXPECT_EQ(figure->position(), glm::vec3(2.0f, 10.0f, 0.0f));
  column->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  EXPECT_NEAR(figure->position().x, 0.0f, 1e-6f);
  EXPECT_NEAR(figure->position().y, 12.0f, 1e-6f);
  EXPECT_NEAR(figure->InverseTransformPoint(figure->position()).x, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
