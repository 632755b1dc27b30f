/*
 * Builds the meshes of simple solids, sized to fit a unit box around the origin, as flat faces
 * that each carry one normal. The Make functions and Capsule assemble them from sphere bands,
 * tubes and caps, which all end in a list of points plus a face naming its first point and count.
 * Corners run so that the right-hand rule gives the outward normal, and new faces must keep to
 * that. Fixed shapes are built once and shared; a capsule depends on its proportions and is built
 * anew on each call.
 */
#include "app/frontend/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace app::frontend {
namespace {

// Faces around a round shape, and bands from pole to pole of a sphere, by detail.
struct Resolution {
  int sides;
  int bands;
};

Resolution Of(Detail detail) {
  // Band counts must stay even, because Capsule gives half of them to each end and an odd one
  // would be lost in the division.
  return detail == Detail::Full ? Resolution{12, 6} : Resolution{6, 4};
}

void AddFace(Mesh& mesh, std::initializer_list<glm::vec3> points, glm::vec3 normal) {
  // The face records the current point count as its start, so it has to be pushed before its
  // points. Points are not shared between faces.
  mesh.faces.push_back({static_cast<int>(mesh.points.size()), static_cast<int>(points.size()), normal});
  mesh.points.insert(mesh.points.end(), points);
}

// A face whose normal is the direction of its centre from the origin (for round surfaces).
void AddRoundFace(Mesh& mesh, std::initializer_list<glm::vec3> points, glm::vec3 centreOffset = {}) {
  glm::vec3 centre{0.0f};
  for (const glm::vec3& p : points) centre += p;
  // Measuring from the shape's own centre keeps normals right for a capsule's ends, which sit
  // above and below the origin.
  centre = centre / static_cast<float>(points.size()) - centreOffset;
  // A centre at zero length has no direction and cannot be normalized, so it gets straight up.
  AddFace(mesh, points, glm::length(centre) > 0.0f ? glm::normalize(centre) : glm::vec3{0, 1, 0});
}

// Side 3 of 12 is a quarter turn, at (0, y, radius). Passing `sides` itself comes back round to
// side 0, which closes the ring for callers that use s + 1.
glm::vec3 Around(int side, int sides, float radius, float y) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side) / static_cast<float>(sides);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Polar angle 0 at the top pole, pi at the bottom.
glm::vec3 OnSphere(int side, int sides, float polar, float radius, float yOffset) {
  return Around(side, sides, radius * std::sin(polar), radius * std::cos(polar) + yOffset);
}

// Bands of a sphere of `radius` between two polar angles, its centre at `yOffset`.
void AddSphereBands(Mesh& mesh, float fromPolar, float toPolar, Resolution res, int bands, float radius,
                    float yOffset) {
  const int n = res.sides;
  // In a band that touches a pole two corners of each face coincide, so the four points form a
  // triangle there.
  for (int b = 0; b < bands; ++b) {
    const float p0 = fromPolar + (toPolar - fromPolar) * static_cast<float>(b) / bands;
    const float p1 = fromPolar + (toPolar - fromPolar) * static_cast<float>(b + 1) / bands;
    for (int s = 0; s < n; ++s) {
      AddRoundFace(mesh,
                   {OnSphere(s, n, p0, radius, yOffset), OnSphere(s + 1, n, p0, radius, yOffset),
                    OnSphere(s + 1, n, p1, radius, yOffset), OnSphere(s, n, p1, radius, yOffset)},
                   {0.0f, yOffset, 0.0f});
    }
  }
}

void AddCaps(Mesh& mesh, int sides, float radius, float halfHeight) {
  MeshFace top{static_cast<int>(mesh.points.size()), sides, {0, 1, 0}};
  // The top ring runs backwards and the bottom one forwards so that both wind outwards; the same
  // order for both would turn one cap inside out.
  for (int s = sides - 1; s >= 0; --s) mesh.points.push_back(Around(s, sides, radius, halfHeight));
  mesh.faces.push_back(top);
  MeshFace bottom{static_cast<int>(mesh.points.size()), sides, {0, -1, 0}};
  for (int s = 0; s < sides; ++s) mesh.points.push_back(Around(s, sides, radius, -halfHeight));
  mesh.faces.push_back(bottom);
}

void AddTube(Mesh& mesh, int n, float radius, float halfHeight) {
  for (int s = 0; s < n; ++s) {
    AddRoundFace(mesh, {Around(s, n, radius, halfHeight), Around(s + 1, n, radius, halfHeight),
                        Around(s + 1, n, radius, -halfHeight), Around(s, n, radius, -halfHeight)});
  }
}

Mesh MakeBox() {
  Mesh m;
  const float h = 0.5f;
  AddFace(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
  AddFace(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
  AddFace(m, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
  AddFace(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
  AddFace(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
  AddFace(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
  return m;
}

Mesh MakeSphere(Detail detail) {
  Mesh m;
  AddSphereBands(m, 0.0f, std::numbers::pi_v<float>, Of(detail), Of(detail).bands, 0.5f, 0.0f);
  return m;
}

Mesh MakeCylinder(Detail detail) {
  Mesh m;
  AddTube(m, Of(detail).sides, 0.5f, 0.5f);
  AddCaps(m, Of(detail).sides, 0.5f, 0.5f);
  return m;
}

Mesh MakeQuad() {
  Mesh m;
  AddFace(m, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
  // A single face encloses no volume; it looks towards -z.
  m.closed = false;
  return m;
}

}  // namespace

namespace MeshShapes {

const Mesh& Box() {
  static const Mesh mesh = MakeBox();
  return mesh;
}

const Mesh& Sphere(Detail detail) {
  // The first call builds both details, whichever is asked for; the references stay valid until
  // the program exits.
  static const Mesh full = MakeSphere(Detail::Full);
  static const Mesh low = MakeSphere(Detail::Low);
  return detail == Detail::Full ? full : low;
}

const Mesh& Cylinder(Detail detail) {
  static const Mesh full = MakeCylinder(Detail::Full);
  static const Mesh low = MakeCylinder(Detail::Low);
  return detail == Detail::Full ? full : low;
}

const Mesh& Quad() {
  static const Mesh mesh = MakeQuad();
  return mesh;
}

Mesh Capsule(float heightOverDiameter, Detail detail) {
  const Resolution res = Of(detail);
  // In units of the diameter the capsule is `ratio` tall; scaled into the unit box by 1 / ratio on y.
  const float ratio = std::max(1.0f, heightOverDiameter);
  // Half the length of the straight part. For a ratio of 2 it is 0.5: the ends add 0.5 each, the
  // shape spans -1 to 1, and the division by the ratio brings it to -0.5 to 0.5. Ratios of 1 or
  // less give a plain sphere.
  const float halfBody = 0.5f * (ratio - 1.0f);
  const float half = std::numbers::pi_v<float> / 2;
  Mesh m;
  AddSphereBands(m, 0.0f, half, res, res.bands / 2, 0.5f, halfBody);
  // Without a straight part the tube's faces would have no area.
  if (halfBody > 0.0f) AddTube(m, res.sides, 0.5f, halfBody);
  AddSphereBands(m, half, 2 * half, res, res.bands / 2, 0.5f, -halfBody);
  for (glm::vec3& p : m.points) p.y /= ratio;
  // Squashing y bends the round normals: recompute them in the unit box's space.
  for (MeshFace& f : m.faces) {
    // Normals scale inversely to points, so y is multiplied where the points were divided: at
    // ratio 2, (0.6, 0.8, 0) becomes (0.6, 1.6, 0), about (0.35, 0.94, 0) once normalized.
    f.normal = glm::normalize(glm::vec3{f.normal.x, f.normal.y * ratio, f.normal.z});
  }
  return m;
}

}  // namespace MeshShapes

}  // namespace app::frontend
