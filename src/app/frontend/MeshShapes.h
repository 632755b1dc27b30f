#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace app::frontend {

/// One flat convex polygon of a mesh with its outward normal (faces are culled and lit by the normal).
struct MeshFace {
  int first = 0;  // index of its first point in Mesh::points
  int count = 0;
  glm::vec3 normal{0.0f};
};

/// A low-polygon solid made of flat faces, in local space. `closed` solids may drop faces turned away from
/// the camera; an open one (a quad) shows both sides.
struct Mesh {
  std::vector<glm::vec3> points;
  std::vector<MeshFace> faces;
  bool closed = true;
};

/// How finely round shapes are cut: small ones on screen need few faces.
enum class Detail { Low, Full };

/// The meshes the front end draws for the engine's renderer shapes. Each spans -0.5..0.5 on every axis
/// (scaled by the renderer's size afterwards) except the capsule, built for its own proportions.
namespace MeshShapes {
/// A box of six quads.
const Mesh& Box();
/// A sphere of latitude and longitude bands.
const Mesh& Sphere(Detail detail = Detail::Full);
/// A cylinder along y with flat caps.
const Mesh& Cylinder(Detail detail = Detail::Full);
/// A quad in the x-y plane facing -z (towards a camera looking along +z).
const Mesh& Quad();
/// A capsule along y whose rounded ends keep their shape: `height` over `diameter` of at least 1, in the
/// -0.5..0.5 box once scaled by (diameter, height, diameter).
Mesh Capsule(float heightOverDiameter, Detail detail = Detail::Full);
}  // namespace MeshShapes

}  // namespace app::frontend
