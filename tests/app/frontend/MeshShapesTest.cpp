/*
 * Builds the solid shapes, the round ones also in low detail, and checks the geometry that drawing
 * depends on: extents, face normals and the closed flag.
 */
#include "app/frontend/MeshShapes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace app::frontend {
namespace {

// Culling and lighting trust the normals: each must point out of the solid, and each shape must fill the
// -0.5..0.5 box its renderer's size scales.
TEST(MeshShapes, NormalsPointOutwardAndShapesFillTheUnitBox) {
  struct Case {
    const char* name;
    Mesh mesh;
  };
  const Case cases[] = {{"box", MeshShapes::Box()},
                        {"sphere", MeshShapes::Sphere()},
                        {"coarse sphere", MeshShapes::Sphere(Detail::Low)},
                        {"cylinder", MeshShapes::Cylinder()},
                        {"coarse cylinder", MeshShapes::Cylinder(Detail::Low)},
                        {"round capsule", MeshShapes::Capsule(1.0f)},
                        {"long capsule", MeshShapes::Capsule(3.0f)},
                        {"coarse capsule", MeshShapes::Capsule(2.0f, Detail::Low)}};
  for (const Case& c : cases) {
    // The bounds start inside out so that the first point replaces both; a mesh without points
    // would keep them and fail.
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    for (const glm::vec3& p : c.mesh.points) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    EXPECT_NEAR(high.y, 0.5f, 1e-4f) << c.name;
    EXPECT_NEAR(low.y, -0.5f, 1e-4f) << c.name;
    EXPECT_NEAR(high.x, 0.5f, 1e-4f) << c.name;
    // Depth is only bounded, not required to reach 0.5, since a ring of points need not have one
    // exactly on the z axis.
    EXPECT_LE(high.z, 0.5f + 1e-4f) << c.name;
    for (const MeshFace& f : c.mesh.faces) {
      glm::vec3 centre{0.0f};
      // A face is a run of `count` consecutive points starting at `first`; their average is its
      // centre.
      for (int k = 0; k < f.count; ++k) centre += c.mesh.points[f.first + k];
      centre /= static_cast<float>(f.count);
      // The solids are convex around the origin, so the vector to a face's centre leads outwards
      // and an outward normal has a positive dot product with it.
      EXPECT_GT(glm::dot(f.normal, centre), 0.0f) << c.name;
      EXPECT_NEAR(glm::length(f.normal), 1.0f, 1e-4f) << c.name;
    }
    EXPECT_TRUE(c.mesh.closed) << c.name;
  }
  EXPECT_FALSE(MeshShapes::Quad().closed) << "a quad shows both sides";
  EXPECT_LT(MeshShapes::Sphere(Detail::Low).faces.size(), MeshShapes::Sphere().faces.size() / 2);
}

}  // namespace
}  // namespace app::frontend
