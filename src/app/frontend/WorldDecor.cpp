/*
 * Draws scenery, shadows and floor ornament from a list of floors that Collect rebuilds from the
 * loaded scene. Collect has to run before the drawing methods each frame, because the list keeps
 * bare renderer pointers and the ground height comes from it. DrawScenery paints straight to the
 * screen and stores the grass colour, which AddShadows then darkens, so it goes first of the two.
 * AddFloorDetail looks its renderer up in the list and adds view-space faces to the batch, through
 * FrontPainter for the flat front and as small solids for the crown.
 */
#include "app/frontend/WorldDecor.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "app/frontend/FaceBatch.h"
#include "app/frontend/MeshShapes.h"
#include "app/frontend/Painter.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace app::frontend {
namespace {

constexpr float kLift = 0.02f;  // detail sits this far in front of its face
const glm::vec4 kGrass{0.42f, 0.64f, 0.34f, 1.0f};

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
  return glm::mix(a, b, t);
}

// Alpha is replaced, not carried over: without the third argument the result is opaque. A factor
// above 1 brightens and is not clamped.
glm::vec4 Scaled(glm::vec4 c, float k, float alpha = 1.0f) {
  return {c.x * k, c.y * k, c.z * k, alpha};
}

glm::vec4 ColorOf(const engine::MeshRenderer& r, std::size_t slot, glm::vec4 fallback) {
  if (slot >= r.sharedMaterials.size() || !r.sharedMaterials[slot]) return fallback;
  return r.sharedMaterials[slot]->color;
}

// Draws flat shapes on the front of one floor, in the floor's own coordinates (x across, y up from its base).
class FrontPainter {
 public:
  FrontPainter(FaceBatch& batch, const glm::mat4& modelView, float width, float depthCentre, float depth,
               bool round)
      : batch_(batch),
        modelView_(modelView),
        halfWidth_(width / 2),
        centre_(depthCentre),
        halfDepth_(depth / 2),
        round_(round) {}

  // Depth of the front at x, where smaller z is nearer the viewer. A round front is half an
  // ellipse: with half width 2, half depth 2 and centre 0, x 0 gives -2.02 and x 1.2 gives -1.62.
  // The clamp keeps the root real for shapes that reach past the edge.
  float Front(float x) const {
    if (!round_) return centre_ - halfDepth_ - kLift;
    const float u = std::clamp(x / halfWidth_, -1.0f, 1.0f);
    return centre_ - halfDepth_ * std::sqrt(std::max(0.0f, 1.0f - u * u)) - kLift;
  }

  // A rectangle from (x0, y0) to (x1, y1), cut into narrow strips on a round front so it follows the curve.
  void Rect(float x0, float y0, float x1, float y1, glm::vec4 color) {
    // Only corners are placed on the curve, so a wide rectangle needs cuts: one 4 wide gets 11
    // strips, and one narrower than 0.35 still gets one.
    const int strips = round_ ? std::max(1, static_cast<int>((x1 - x0) / 0.35f)) : 1;
    for (int i = 0; i < strips; ++i) {
      const float a = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(strips);
      const float b = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(strips);
      Polygon({{a, y0}, {a, y1}, {b, y1}, {b, y0}}, color);
    }
  }

  // Each corner takes the depth of its own x and then goes to view space. Edges between corners
  // stay straight, so on a round front a wide polygon cuts across the curve.
  void Polygon(std::initializer_list<glm::vec2> points, glm::vec4 color) {
    std::vector<glm::vec3> view;
    for (glm::vec2 p : points) view.push_back(glm::vec3(modelView_ * glm::vec4(p.x, p.y, Front(p.x), 1.0f)));
    batch_.Add(view, color);
  }

  float halfWidth() const { return halfWidth_; }

 private:
  FaceBatch& batch_;
  glm::mat4 modelView_;
  float halfWidth_, centre_, halfDepth_;
  bool round_;
};

void Windows(FrontPainter& p, float height, glm::vec4 frame, glm::vec4 glass, int count) {
  const float w = 0.46f, h = std::min(0.8f, height * 0.36f), y = height * 0.42f;
  for (int i = 0; i < count; ++i) {
    // Centres are spread over the middle 80% of the front. For a front 4 wide and two windows they
    // fall at -0.8 and 0.8.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2 * p.halfWidth() * 0.8f -
                    p.halfWidth() * 0.8f;
    p.Rect(x - w / 2 - 0.06f, y - 0.06f, x + w / 2 + 0.06f, y + h + 0.06f, frame);
    p.Rect(x - w / 2, y, x + w / 2, y + h, glass);
    p.Rect(x - w / 2, y + h * 0.62f, x + w / 2, y + h, Scaled(glass, 1.35f, glass.w));  // the sky in it
    p.Rect(x - 0.02f, y, x + 0.02f, y + h, frame);
  }
}

void Bricks(FrontPainter& p, float height, glm::vec4 mortar) {
  const float row = 0.3f, brick = 0.62f, line = 0.035f;
  int r = 0;
  // Each pass draws a level joint and the upright joints of the course above it. At height 1.5 the
  // level joints lie at 0.3, 0.6, 0.9 and 1.2; the margin keeps one from landing on the top edge.
  for (float y = row; y < height - 0.05f; y += row, ++r) {
    p.Rect(-p.halfWidth(), y - line, p.halfWidth(), y + line, mortar);
    // Odd courses move by half a brick, 0.31, so upright joints do not line up from one course to
    // the next.
    const float shift = (r % 2) * brick / 2;
    for (float x = -p.halfWidth() + shift + brick; x < p.halfWidth() - 0.05f; x += brick)
      p.Rect(x - line, y, x + line, std::min(y + row, height), mortar);
  }
}

void Planks(FrontPainter& p, float height, glm::vec4 seam) {
  for (float x = -p.halfWidth() + 0.55f; x < p.halfWidth() - 0.1f; x += 0.55f)
    p.Rect(x - 0.03f, 0.1f, x + 0.03f, height - 0.1f, seam);
  // Small squares near the bottom and top of every second plank: planks are 0.55 wide, so a start
  // of 0.27 and a step of 1.1 land close to their middles.
  for (float x = -p.halfWidth() + 0.27f; x < p.halfWidth(); x += 1.1f) {
    p.Rect(x - 0.05f, height * 0.2f - 0.05f, x + 0.05f, height * 0.2f + 0.05f, seam);
    p.Rect(x - 0.05f, height * 0.8f - 0.05f, x + 0.05f, height * 0.8f + 0.05f, seam);
  }
}

void Stripes(FrontPainter& p, float height, glm::vec4 color) {
  const float slant = height * 0.5f, w = 0.35f;
  // Starts one slant left of the front, because a stripe whose foot lies outside can still lean
  // into it.
  for (float x = -p.halfWidth() - slant; x < p.halfWidth(); x += 0.9f) {
    const float a = std::max(x, -p.halfWidth()), b = std::min(x + w + slant, p.halfWidth());
    if (b - a < 0.05f) continue;
    // A parallelogram clipped to the front, as a strip of narrow quads.
    for (float s = a; s < b; s += 0.2f) {
      const float e = std::min(s + 0.2f, b);
      // The lower and upper edges of the stripe at u, held within the floor's height. At height 2
      // the slant is 1, so for x 0 and u 0.5 the stripe covers y from 0.3 to 1.
      auto low = [&](float u) { return std::clamp((u - x - w) / slant * height, 0.0f, height); };
      auto high = [&](float u) { return std::clamp((u - x) / slant * height, 0.0f, height); };
      if (high(e) - low(s) < 0.01f) continue;
      p.Polygon({{s, low(s)}, {s, high(s)}, {e, high(e)}, {e, low(e)}}, color);
    }
  }
}

void Icicles(FrontPainter& p, float height, glm::vec4 ice) {
  int i = 0;
  for (float x = -p.halfWidth() + 0.15f; x < p.halfWidth() - 0.15f; x += 0.32f, ++i) {
    // Lengths repeat as 0.18, 0.34 and 0.50. They depend on the index alone, so the icicles keep
    // their shape from frame to frame.
    const float drop = 0.18f + 0.16f * static_cast<float>((i * 7) % 3);
    p.Polygon({{x - 0.11f, height}, {x + 0.11f, height}, {x, height - drop}}, ice);
  }
  p.Rect(-p.halfWidth(), height - 0.08f, p.halfWidth(), height, ice);
}

// Picks the ornament by the exact skin name; a name without a branch gets the stone look, so a new
// skin still draws something.
void SkinDetail(FrontPainter& p, const std::string& skin, float height, glm::vec4 body, glm::vec4 trim) {
  const glm::vec4 glass{0.16f, 0.22f, 0.34f, 1.0f};
  if (skin == "Brick") {
    Bricks(p, height, Mix(trim, body, 0.25f));
    Windows(p, height, Scaled(trim, 0.9f), glass, 2);
  } else if (skin == "Jade") {
    p.Rect(-p.halfWidth(), 0.1f, p.halfWidth(), 0.26f, trim);
    p.Rect(-p.halfWidth(), height - 0.26f, p.halfWidth(), height - 0.1f, trim);
    const float y = height / 2;
    p.Polygon({{0, y + 0.45f}, {0.35f, y}, {0, y - 0.45f}, {-0.35f, y}}, trim);
    p.Polygon({{0, y + 0.25f}, {0.2f, y}, {0, y - 0.25f}, {-0.2f, y}}, Scaled(body, 0.7f));
  } else if (skin == "Frost") {
    Icicles(p, height, Mix(trim, {1, 1, 1, 1}, 0.45f));
    for (float x = -p.halfWidth() + 0.4f; x < p.halfWidth() - 0.6f; x += 1.3f)
      p.Polygon({{x, 0.2f}, {x + 0.12f, 0.2f}, {x + 0.62f, height - 0.5f}, {x + 0.5f, height - 0.5f}},
                Mix(body, {1, 1, 1, 1}, 0.45f));
  } else if (skin == "Candy") {
    Stripes(p, height, Mix(trim, body, 0.1f));
  } else if (skin == "Gold") {
    Planks(p, height, Scaled(trim, 0.9f));
    p.Rect(-p.halfWidth(), height - 0.2f, p.halfWidth(), height - 0.08f, Scaled(trim, 0.8f));
  } else if (skin == "Neon") {
    p.Rect(-p.halfWidth(), height * 0.33f - 0.04f, p.halfWidth(), height * 0.33f + 0.04f, trim);
    p.Rect(-p.halfWidth(), height * 0.7f - 0.04f, p.halfWidth(), height * 0.7f + 0.04f, trim);
    Windows(p, height, Scaled(trim, 0.6f), Mix(trim, {1, 1, 1, 1}, 0.3f), 3);
  } else {
    // The classic stone: a string course and arched windows.
    p.Rect(-p.halfWidth(), height * 0.22f - 0.04f, p.halfWidth(), height * 0.22f + 0.04f, Scaled(body, 0.8f));
    Windows(p, height, Mix(trim, body, 0.3f), glass, 2);
  }
}

// A cone one unit wide and one high, centred on the origin, so a scale gives its final size
// directly. It is built on first use and shared. It has no base, so whatever it stands on must
// hide the opening.
const Mesh& Cone() {
  static const Mesh cone = [] {
    Mesh m;
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSides;
      const float b = 6.2831853f * static_cast<float>(i + 1) / kSides;
      const glm::vec3 p{0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)};
      const glm::vec3 q{0.5f * std::cos(b), -0.5f, 0.5f * std::sin(b)};
      const glm::vec3 apex{0, 0.5f, 0};
      const int first = static_cast<int>(m.points.size());
      m.points.insert(m.points.end(), {p, apex, q});
      // Each side has its own three points and one normal, pointing outwards and up, which gives
      // flat shading. The order of the cross product decides that direction, and the culling in
      // AddFloorDetail depends on it.
      m.faces.push_back({first, 3, glm::normalize(glm::cross(apex - p, q - p))});
    }
    return m;
  }();
  return cone;
}

}  // namespace

void WorldDecor::Collect() {
  floors_.clear();
  for (engine::MeshRenderer* r : engine::World::FindObjectsOfType<engine::MeshRenderer>()) {
    const engine::Transform* meshs = r->transform()->parent();
    // Admits only renderers with both a parent and a grandparent; AddFloorDetail climbs those two
    // steps without checking again.
    if (meshs == nullptr || meshs->gameObject()->name != "Meshs" || meshs->parent() == nullptr) continue;
    if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    const glm::vec3 base = meshs->parent()->position();
    floors_.push_back({r, base, r->size.x, r->size.y, r->center.z, r->size.z, true});
  }
  // Every floor starts as a top and loses that when another stands on it: within 0.5 across, with
  // its base within 0.3 of this one's upper edge. A floor at 0 with height 2.5 is covered by one
  // based at 2.6. Depth is not compared.
  for (Floor& f : floors_) {
    for (const Floor& g : floors_) {
      if (&f != &g && std::abs(g.base.x - f.base.x) < 0.5f &&
          std::abs(g.base.y - (f.base.y + f.height)) < 0.3f)
        f.top = false;
    }
  }
  // With no floors the old ground height stays, which does no harm because the drawing methods
  // stop on an empty list too.
  if (floors_.empty()) return;
  groundY_ = floors_.front().base.y;
  left_ = right_ = floors_.front().base.x;
  for (const Floor& f : floors_) {
    groundY_ = std::min(groundY_, f.base.y);
    left_ = std::min(left_, f.base.x);
    right_ = std::max(right_, f.base.x);
  }
}

// Matches by address and returns null for a renderer that is no floor. The result points into
// floors_, so it holds only until the next Collect.
const WorldDecor::Floor* WorldDecor::FloorOf(const engine::MeshRenderer& renderer) const {
  for (const Floor& f : floors_) {
    if (f.renderer == &renderer) return &f;
  }
  return nullptr;
}

// Paints back to front: clouds, far hills, near hills, ground. Each layer covers the foot of the
// one before, so the order matters.
void WorldDecor::DrawScenery(Painter& painter, const engine::Camera& camera, glm::vec4 skyTop,
                             glm::vec4 skyBottom, int width, int height) const {
  if (floors_.empty()) return;
  const glm::vec3 eye = camera.transform()->position();
  // The horizon is the screen row of a ground-level point 400 units ahead along z. The projection
  // counts from the bottom, so it is flipped: in a 1000 pixel high view, 600 becomes row 400.
  const float horizon =
      static_cast<float>(height) - camera.WorldToScreenPoint({eye.x, groundY_, eye.z + 400.0f}).y;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float unit = std::min(w, h);  // scenery keeps its size on an upright screen
  const float t = static_cast<float>(engine::Time::time());

  // Clouds drift slowly and sit behind the hills.
  for (int i = 0; i < 4; ++i) {
    // Wraps x over 1.3 screen widths, from -0.15 to 1.15, so a cloud is wholly out of view when it
    // jumps back. The added 4w keeps the dividend positive over a wide range of camera positions,
    // since fmod keeps the sign. With w 1000 at time 0 and eye x 0, the first cloud sits at 100.
    const float x =
        std::fmod(w * (0.15f + 0.3f * static_cast<float>(i)) + t * 6.0f - eye.x * 3.0f + 4 * w, w * 1.3f) -
        w * 0.15f;
    const float y = std::min(horizon, h) * (0.18f + 0.12f * static_cast<float>(i % 2));
    const float r = unit * 0.035f * (1.0f + 0.3f * static_cast<float>(i % 3));
    const glm::vec4 cloud = Mix({1, 1, 1, 1}, glm::vec4(glm::vec3(skyTop), 1.0f), 0.2f);
    painter.FillEllipse({x - r * 2.2f, y - r * 0.6f, r * 4.4f, r * 1.4f}, cloud);
    painter.FillCircle({x - r * 0.6f, y - r * 0.3f}, r * 0.9f, cloud);
    painter.FillCircle({x + r * 0.5f, y - r * 0.5f}, r * 1.1f, cloud);
  }
  // Two ranges of hills in the band's own colours, the nearer darker and closer to the grass.
  const glm::vec4 far = Scaled(Mix(skyTop, skyBottom, 0.55f), 0.82f);
  const glm::vec4 nearHill = Mix(Scaled(far, 0.85f), kGrass, 0.35f);
  for (int layer = 0; layer < 2; ++layer) {
    const float amp = unit * (layer == 0 ? 0.09f : 0.05f);
    // Pixels of shift per unit of camera travel: the near range moves three times as far as the
    // far one, which gives depth.
    const float parallax = eye.x * (layer == 0 ? 2.0f : 6.0f);
    const glm::vec4 color = layer == 0 ? far : nearHill;
    constexpr int kStrips = 48;
    for (int i = 0; i < kStrips; ++i) {
      const float x0 = w * static_cast<float>(i) / kStrips, x1 = w * static_cast<float>(i + 1) / kStrips;
      auto top = [&](float x) {
        const float u = (x + parallax) / unit;
        // The factor on amp runs from 0.05 to 1.45, so a ridge never sinks below the horizon: with
        // unit 1000 the far hills rise between 4.5 and 130.5 pixels. Dividing by unit makes the
        // hills scale with the shorter side of the screen.
        return horizon - amp * (0.75f + 0.45f * std::sin(u * (layer == 0 ? 3.1f : 5.3f) + layer) +
                                0.25f * std::sin(u * 9.7f + 2.0f * static_cast<float>(layer)));
      };
      // Neighbouring strips share the height at their common edge, and the two extra pixels run
      // under the ground so no gap shows along the horizon.
      const glm::vec2 strip[] = {{x0, top(x0)}, {x1, top(x1)}, {x1, horizon + 2}, {x0, horizon + 2}};
      painter.FillPolygon(strip, color);
    }
  }
  // The ground is everything under the horizon, as bands of rows: a plane of faces that size would cost
  // the software renderer many times more.
  const glm::vec4 grass = Mix(kGrass, skyBottom, 0.25f);
  // Stored even when the ground is out of view, since AddShadows reads it either way.
  ground_ = grass;
  if (horizon < h) {
    // A horizon above the screen would give a negative row, so the ground then starts at row 0.
    const float top = std::max(0.0f, horizon);
    painter.FillGradient({0, top, w, h - top}, Scaled(grass, 0.88f), Scaled(grass, 1.0f));
  }
}

void WorldDecor::AddShadows(FaceBatch& batch, const glm::mat4& view) const {
  if (floors_.empty()) return;
  const float y = groundY_;
  auto add = [&](std::initializer_list<glm::vec3> world, glm::vec4 color) {
    std::vector<glm::vec3> points;
    for (const glm::vec3& p : world) points.push_back(glm::vec3(view * glm::vec4(p, 1.0f)));
    batch.Add(points, color);
  };
  // A soft shadow thrown back and to the left of each column, as high as the column is.
  for (const Floor& f : floors_) {
    // Only the lowest floor of a column casts a shadow; those above count through columnTop,
    // otherwise they would each throw one of their own.
    if (std::abs(f.base.y - groundY_) > 0.3f) continue;
    float columnTop = f.height;
    for (const Floor& g : floors_)
      if (std::abs(g.base.x - f.base.x) < 0.5f)
        columnTop = std::max(columnTop, g.base.y + g.height - groundY_);
    // Sideways and backward reach of the shadow. Three floors 2.5 high make a column of 7.5, which
    // gives 1.875 and 3.375.
    const float a = columnTop * 0.25f, b = columnTop * 0.45f;
    const float l = f.base.x - f.width / 2, r = f.base.x + f.width / 2;
    const float n = f.base.z + f.depthCentre - f.depth / 2, back = f.base.z + f.depthCentre + f.depth / 2;
    const float s = y + 0.01f;
    // The outline swept by the footprint as it slides left by a and back by b: six corners, always
    // convex. The next quad is a darker patch reaching 0.15 past the footprint at the front and
    // sides.
    add({{l, s, n}, {l - a, s, n + b}, {l - a, s, back + b}, {r - a, s, back + b}, {r, s, back}, {r, s, n}},
        Scaled(ground_, 0.8f));
    add({{l - 0.15f, s, n - 0.15f}, {l - 0.15f, s, back}, {r + 0.15f, s, back}, {r + 0.15f, s, n - 0.15f}},
        Scaled(ground_, 0.68f));
  }
}

void WorldDecor::AddFloorDetail(FaceBatch& batch, const engine::MeshRenderer& renderer,
                                const glm::mat4& view) const {
  const Floor* floor = FloorOf(renderer);
  if (floor == nullptr) return;
  // Detail is laid out from the floor's root, where y 0 is its base, and not from the renderer's
  // own transform.
  const engine::Transform* root = renderer.transform()->parent()->parent();
  const glm::mat4 modelView = view * root->localToWorldMatrix();
  const bool round = renderer.shape != engine::MeshShape::Box;
  const glm::vec4 body = ColorOf(renderer, 0, {1, 1, 1, 1});
  const glm::vec4 trim = ColorOf(renderer, 1, Scaled(body, 0.7f));
  FrontPainter front(batch, modelView, floor->width, floor->depthCentre, floor->depth, round);
  // The skin is what follows the first five characters of the object's name. The min keeps substr
  // from throwing on a shorter name, which then falls through to the stone look.
  const std::string skin =
      renderer.gameObject()->name.substr(std::min<std::size_t>(5, renderer.gameObject()->name.size()));
  SkinDetail(front, skin, floor->height, body, trim);
  // Soft shading where this floor meets the one below, and a little light along its top edge.
  // Opaque colours mixed here: translucent faces cost the software renderer far more than solid ones.
  front.Rect(-floor->width / 2, 0.0f, floor->width / 2, 0.14f, Scaled(body, 0.72f));
  front.Rect(-floor->width / 2, floor->height - 0.05f, floor->width / 2, floor->height,
             Mix(body, {1, 1, 1, 1}, 0.2f));
  if (!floor->top) return;

  // The top floor: a cone roof on round skins, battlements on square ones.
  const glm::vec4 crown = round ? trim : Scaled(body, 0.85f);
  // Places a mesh in floor coordinates, stretched to size around centre, and adds the faces turned
  // to the viewer, each in one lit colour.
  auto solid = [&](const Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
    const glm::mat4 mv = modelView * model;
    const glm::mat3 rotation{modelView};
    for (const MeshFace& face : mesh.faces) {
      std::vector<glm::vec3> points;
      for (int k = 0; k < face.count; ++k)
        points.push_back(glm::vec3(mv * glm::vec4(mesh.points[face.first + k], 1.0f)));
      // The stretch is uneven, so normals need the inverse transpose to stay at right angles to
      // their faces. The root's part uses its plain matrix, which is right as long as the root is
      // not scaled unevenly.
      const glm::vec3 n = glm::normalize(
          rotation * (glm::mat3(glm::inverse(glm::transpose(glm::mat3(model)))) * face.normal));
      // In view space the eye is at the origin, so a corner is also the direction from the eye to
      // the face; a normal that does not point against it belongs to a hidden side.
      if (glm::dot(n, points[0]) >= 0.0f) continue;
      // Brightness runs from 0.55 on faces turned from the light to 1 on those facing it. The
      // direction is fixed in view space, so the light turns with the camera.
      const float light =
          0.55f + 0.45f * std::max(0.0f, glm::dot(n, glm::normalize(glm::vec3{0.35f, 1.0f, -0.55f})));
      batch.Add(points, {color.x * light, color.y * light, color.z * light, color.w});
    }
  };
  if (round) {
    // Half of 1.8 is 0.9, so the open base rests exactly on the floor's top edge.
    solid(Cone(), {0, floor->height + 0.9f, floor->depthCentre},
          {floor->width * 0.95f, 1.8f, floor->depth * 1.05f}, crown);
    return;
  }
  const int merlons = 5;
  // Five merlons and four gaps share the width as nine equal parts. A floor 3.6 wide has a step of
  // 0.4 and centres from -1.6 to 1.6, so the outer merlons end flush with the corners.
  const float step = floor->width / static_cast<float>(2 * merlons - 1);
  for (int i = 0; i < merlons; ++i) {
    const float x = -floor->width / 2 + step * (2 * static_cast<float>(i) + 0.5f);
    // One row along the front and one along the back, each set in by half its depth of 0.4 so it
    // does not overhang the wall.
    solid(MeshShapes::Box(), {x, floor->height + 0.22f, floor->depthCentre - floor->depth / 2 + 0.2f},
          {step, 0.44f, 0.4f}, crown);
    solid(MeshShapes::Box(), {x, floor->height + 0.22f, floor->depthCentre + floor->depth / 2 - 0.2f},
          {step, 0.44f, 0.4f}, crown);
  }
}

}  // namespace app::frontend
