/*
 * Turns the visible engine objects into one frame: sky first, then a single batch of faces, then
 * text labels. Draw fixes the projection, edge width and focal length before it walks the
 * renderers, because AddRenderer and AddMesh read them. Shadows, meshes, particles and the held
 * hero's marker all go into the same batch, which is painted once it is complete. Sparks and
 * bursts gather in the effect layer until DrawEffects paints them, so that call belongs after
 * Draw. AddMesh and AddFlat share one scratch buffer, valid until the next polygon is built.
 */
#include "app/frontend/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/frontend/Painter.h"
#include "app/frontend/TextRenderer.h"
#include "combat/Character.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"

namespace app::frontend {
namespace {

constexpr float kAmbient = 0.5f;
constexpr float kFullDetailPixels = 40.0f;
constexpr float kLabelScale = 0.7f;  // labels are drawn smaller than their line, inside a pill
constexpr float kSideShade = 0.78f;
constexpr float kFloorFront = 0.45f;  // the front of a floor's block, in front of its slots' line  // side
                                      // faces darker than the front, so blocks read as solids

bool Visible(const engine::Component& c) {
  return c.enabled() && c.gameObject()->activeInHierarchy();
}

// A material without the named colour falls back to its main one; if both sky names are absent,
// the gradient has the same colour at both ends.
glm::vec4 SkyColor(const engine::Material& m, const char* name) {
  return m.HasColor(name) ? m.GetColor(name) : m.color;
}

}  // namespace

SceneDrawer::SceneDrawer(TextRenderer& text) : text_(text) {
  // The listener captures this, so the drawer must stay at the same address for as long as
  // figures_ can report hits.
  figures_.AddHitListener([this](glm::vec3 where, double start) { effects_.AddSparks(where, start); });
}

float SceneDrawer::Shade(glm::vec3 normal) {
  // The vector's length is about 1.19, so a face pointing straight up gets 0.5 + 0.5 * 0.84 =
  // 0.92, one pointing along -z about 0.73, and one turned away from the light the ambient 0.5.
  static const glm::vec3 toLight = glm::normalize(glm::vec3{0.35f, 1.0f, -0.55f});
  return kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(normal, toLight));
}

void SceneDrawer::DrawSky(Painter& painter, const engine::Camera& camera, int width, int height) {
  const PixelRect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const auto* sky = camera.GetComponent<engine::Skybox>();
  if (sky == nullptr || !sky->enabled() || sky->material == nullptr) {
    painter.FillRect(all, kBackground);
    return;
  }
  glm::vec4 top = SkyColor(*sky->material, "_TopColor");
  glm::vec4 bottom = SkyColor(*sky->material, "_BottomColor");
  // The sky is the base of the frame, so a translucent material colour must not let the target's
  // old content through.
  top.w = bottom.w = 1.0f;
  painter.FillGradient(all, top, bottom);
  decor_.DrawScenery(painter, camera, top, bottom, width, height);
}

const Mesh& SceneDrawer::MeshFor(const engine::MeshRenderer& r, Detail detail) {
  switch (r.shape) {
    case engine::MeshShape::Box:
      return MeshShapes::Box();
    case engine::MeshShape::Sphere:
      return MeshShapes::Sphere(detail);
    case engine::MeshShape::Cylinder:
      return MeshShapes::Cylinder(detail);
    case engine::MeshShape::Quad:
      return MeshShapes::Quad();
    case engine::MeshShape::Capsule:
      break;
  }
  // Absolute values keep a mirrored (negative) scale from spoiling the proportions, and the small
  // floor on the diameter prevents a division by zero.
  const glm::vec3 extent = glm::abs(r.size * r.transform()->lossyScale());
  const float diameter = std::max({extent.x, extent.z, 1e-4f});
  // Capsules of similar proportions share a mesh: the ratio in tenths, capped.
  const int tenths = std::clamp(static_cast<int>(std::lround(extent.y / diameter * 10.0f)), 10, 100);
  // The lowest bit holds the detail level, so both versions of one ratio can be cached: a height
  // of 1.6 over a diameter of 0.5 gives 32 tenths, hence key 65 for full and 64 for low detail.
  const int key = tenths * 2 + (detail == Detail::Full ? 1 : 0);
  auto found = capsules_.find(key);
  if (found == capsules_.end()) {
    found = capsules_.emplace(key, MeshShapes::Capsule(static_cast<float>(tenths) / 10.0f, detail)).first;
  }
  // Map nodes do not move on insertion, so the reference stays good when other capsules are added
  // later.
  return found->second;
}

void SceneDrawer::AddMesh(const Mesh& mesh, const glm::mat4& model, const glm::mat4& view, glm::vec4 color,
                          float edge) {
  const glm::mat3 linear{model};
  // A collapsed matrix has no usable inverse for the normals. The limit equals a scale of 0.0001
  // on all three axes; a size of zero on one axis also drops the mesh.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, which
  // the plain matrix would not.
  const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
  const glm::mat4 modelView = view * model;
  const glm::mat3 viewRotation{view};
  for (const MeshFace& face : mesh.faces) {
    scratch_.clear();
    for (int k = 0; k < face.count; ++k) {
      scratch_.push_back(glm::vec3(modelView * glm::vec4(mesh.points[face.first + k], 1.0f)));
    }
    const glm::vec3 worldNormal = glm::normalize(normalMatrix * face.normal);
    // In view space the eye is the origin, so the first corner is also the direction from the eye
    // to the face. A negative product means that the normal points towards the viewer.
    float facing = glm::dot(viewRotation * worldNormal, scratch_[0]);
    // The back faces of a closed solid are hidden by its front ones and can be dropped; an open
    // mesh keeps both sides.
    if (mesh.closed && facing >= 0.0f) continue;
    // An open face seen from behind is lit with its normal reversed, so the brightness is that of
    // the side in view.
    float light = Shade(facing > 0.0f ? -worldNormal : worldNormal);
    if (mesh.closed && std::abs(worldNormal.x) > 0.7f) light *= kSideShade;
    batch_.Add(scratch_, {color.x * light, color.y * light, color.z * light, color.w}, edge);
  }
}

void SceneDrawer::AddRenderer(const engine::MeshRenderer& r, const glm::mat4& view) {
  const auto material = r.sharedMaterial();
  const glm::vec4 color = material ? material->color : glm::vec4{1.0f};
  glm::mat4 placed = r.transform()->localToWorldMatrix();
  // The pose applies in the space of the part's parent: the world matrix is taken into that space,
  // posed, and brought back. An identity pose leaves it unchanged. A renderer for which Pose
  // returns true must have a parent.
  if (glm::mat4 pose; figures_.Pose(r, pose)) {
    const engine::Transform* model = r.transform()->parent();
    placed = model->localToWorldMatrix() * pose * glm::inverse(model->localToWorldMatrix()) * placed;
  }
  const glm::mat4 model = glm::scale(glm::translate(placed, r.center), r.size);
  // Round parts that cover few pixels get the coarse mesh: the same look at a fraction of the faces.
  const float depth = (view * model * glm::vec4(0, 0, 0, 1)).z;
  const glm::vec3 extent = glm::abs(r.size * r.transform()->lossyScale());
  // With a focal length of 624 pixels, a part 0.5 units large covers about 31 pixels at depth 10
  // and gets the coarse mesh; at depth 5 it covers 62 and gets the full one. The floor on the
  // depth avoids dividing by zero, and parts behind the eye count as large.
  const float pixels = std::max({extent.x, extent.y, extent.z}) * focalPixels_ / std::max(depth, 1e-3f);
  const Detail detail = pixels < kFullDetailPixels ? Detail::Low : Detail::Full;
  // Blocks get a darker border on every face so stacked floors read as separate blocks.
  AddMesh(MeshFor(r, detail), model, view, color, r.shape == engine::MeshShape::Box ? edgePixels_ : 0.0f);
  decor_.AddFloorDetail(batch_, r, view);
}

// Adds one polygon in its given colour, with neither shading nor culling.
void SceneDrawer::AddFlat(std::span<const glm::vec3> world, const glm::mat4& view, glm::vec4 color) {
  scratch_.clear();
  for (const glm::vec3& p : world) scratch_.push_back(glm::vec3(view * glm::vec4(p, 1.0f)));
  batch_.Add(scratch_, color);
}

void SceneDrawer::AddHeldSlot(const glm::mat4& view) {
  const engine::Animator* held = figures_.held();
  const Character* hero = held != nullptr ? held->gameObject()->GetComponentInParent<Character>() : nullptr;
  if (hero == nullptr) return;
  // Where a release now would put the hero: the nearest free slot of its side, or back where it came from.
  const Slot* target = Slot::FindNearSlot(hero->position(), hero->slotType);
  bool back = false;
  if (target == nullptr ||
      glm::distance(target->transform()->position(), hero->position()) >= Character::kDropDistance) {
    // With no free slot in reach the marker falls back to the hero's current slot and turns white;
    // a hero without one gets no marker.
    target = hero->currentSlot.Get();
    back = true;
  }
  if (target == nullptr) return;
  const glm::vec3 at = target->transform()->position() + glm::vec3(0, 0.03f, 0);
  // Swings between 0.7 and 1.0 about every 0.79 seconds. Unscaled time keeps it moving when game
  // time is slowed or stopped.
  const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(engine::Time::unscaledTime()) * 8.0f);
  auto disc = [&](float radius, float lift, glm::vec4 color) {
    glm::vec3 ring[20];
    for (int i = 0; i < 20; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
      // The depth is squeezed to 0.6 of the width, which makes the ring an ellipse. The callers'
      // lifts of 0, 0.01 and 0.02 keep the three discs out of one another's plane.
      ring[i] = at + glm::vec3(std::cos(a) * radius, lift, std::sin(a) * radius * 0.6f);
    }
    AddFlat(ring, view, color);
  };
  const glm::vec4 glow = back ? glm::vec4{1, 1, 1, 0.35f} : glm::vec4{1.0f, 0.9f, 0.3f, 0.55f};
  disc(0.75f * pulse, 0.0f, glow);
  disc(0.5f, 0.01f, {glow.x, glow.y, glow.z, glow.w * 0.8f});
  // The held hero's shadow on the slot, smaller the higher it is held.
  const float height = std::max(0.0f, hero->position().y - at.y);
  // At a height of 2 the radius is 0.45; from 6 upwards it stays at 0.25, so the shadow does not
  // vanish.
  disc(std::clamp(0.55f - height * 0.05f, 0.25f, 0.55f), 0.02f, {0, 0, 0, 0.35f});
}

void SceneDrawer::CollectLabels(const glm::mat4& view, float focalPixels, int height) {
  labels_.clear();
  for (engine::TextMesh* label : engine::World::FindObjectsOfType<engine::TextMesh>()) {
    if (!Visible(*label) || label->text.empty()) continue;
    const float worldLine = label->fontSize * std::abs(label->transform()->lossyScale().y);
    const glm::vec3 world = label->transform()->position();
    const glm::vec3 p = glm::vec3(view * glm::vec4(world, 1.0f));
    // Points at or behind the eye must go before the division by depth below.
    if (p.z <= 0.05f) continue;
    // A world line of 0.5 at depth 10 with a focal length of 624 gives 0.5 * 0.7 * 624 / 10, about
    // 22 pixels. Lines under 3 pixels are dropped.
    const float lineHeight = worldLine * kLabelScale * focalPixels / p.z;
    if (lineHeight < 3.0f) continue;
    glm::vec2 px = batch_.ToPixels(batch_.ProjectionMatrix() * glm::vec4(p, 1.0f));
    // The pill's top stays below the front edge of the floor above the figure.
    if (const auto ceiling = LabelCeiling(*label)) {
      // The edge is taken at the label's own x, so that the limit is measured where the pill will
      // be.
      const glm::vec4 edge = view * glm::vec4(world.x, ceiling->y, ceiling->z, 1.0f);
      if (edge.z > 0.05f) {
        const float limit =
            batch_.ToPixels(batch_.ProjectionMatrix() * edge).y + PillHalfHeight(lineHeight) + 1.0f;
        // Pixel y grows downwards, so the larger value is the lower position: a label is pushed
        // down when it would overlap the edge and otherwise left alone.
        px.y = std::max(px.y, limit);
      }
    }
    if (px.y < -lineHeight || px.y > static_cast<float>(height) + lineHeight) continue;
    // The entry points at the label's own string, so the list must be drawn before any text mesh
    // changes or goes away; Draw does so right after collecting.
    labels_.push_back({p.z, {px.x, px.y}, lineHeight, &label->text, label->color});
  }
  // Far labels come first so that nearer pills cover them; equal depths keep the order in which
  // they were found.
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const Label& a, const Label& b) { return a.depth > b.depth; });
}

std::optional<glm::vec3> SceneDrawer::LabelCeiling(const engine::TextMesh& label) {
  const Character* figure = label.gameObject()->GetComponentInParent<Character>();
  if (figure == nullptr || !figure->currentSlot) return std::nullopt;
  const Slot& slot = *figure->currentSlot;
  // Only a figure standing on its slot: a held or gliding one carries its label with it.
  if (glm::distance(slot.transform()->position(), figure->position()) > 0.8f) return std::nullopt;
  if (!slot.tower || !slot.tower->endPos) return std::nullopt;
  // The tower's end position gives the height, and the offset in z moves the point forward to the
  // block's front.
  return slot.tower->endPos->position() + glm::vec3(0.0f, 0.0f, kFloorFront);
}

// A line of 20 pixels gives 12 for the half pill plus a rim of 2. Below 15 pixels the rim stays at
// 1.5. CollectLabels relies on this matching what DrawLabel paints.
float SceneDrawer::PillHalfHeight(float lineHeight) {
  return lineHeight * 0.6f + std::max(1.5f, lineHeight * 0.1f);
}

void SceneDrawer::DrawLabel(Painter& painter, const Label& l) {
  const glm::ivec2 size = text_.Measure(*l.text, l.lineHeight);
  const float h = l.lineHeight * 1.2f;
  const float rim = PillHalfHeight(l.lineHeight) - h / 2;
  const float w = static_cast<float>(size.x) + h * 0.8f;
  const PixelRect pill{l.pixel.x - w / 2, l.pixel.y - h / 2, w, h};
  // The larger shape in the label's colour goes first; the dark pill painted over it leaves the
  // border showing as a rim.
  painter.FillRoundedRect({pill.x - rim, pill.y - rim, pill.w + 2 * rim, pill.h + 2 * rim}, h / 2 + rim,
                          {l.color.x, l.color.y, l.color.z, 0.9f});
  painter.FillRoundedRect(pill, h / 2, {0.07f, 0.08f, 0.12f, 0.86f});
  // Dark label colours are lightened to read on the dark pill.
  const float luminance = 0.2126f * l.color.x + 0.7152f * l.color.y + 0.0722f * l.color.z;
  // Pure red has a luminance of 0.21 and becomes (1, 0.4, 0.4); the alpha is kept.
  const glm::vec4 ink = luminance < 0.5f ? glm::mix(l.color, glm::vec4{1, 1, 1, l.color.w}, 0.4f) : l.color;
  text_.Draw(*l.text, l.lineHeight, ink, {pill.x, pill.y, pill.w, pill.h}, TextAnchor::Center, false);
}

void SceneDrawer::DrawEffects(Painter& painter) {
  effects_.DrawOverlay(painter.target());
}

void SceneDrawer::Draw(Painter& painter, int width, int height) {
  const engine::Camera* camera = engine::Camera::Rendering();
  if (camera == nullptr) {
    // Both layers are begun even with nothing to show, so that faceCount and DrawEffects do not
    // carry on with the previous frame.
    batch_.Begin(glm::mat4{1.0f}, 1.0f, width, height);
    effects_.Begin(glm::mat4{1.0f}, 1.0f, width, height);
    painter.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, kBackground);
    return;
  }
  // Poses must be up to date before AddRenderer asks for them, and the decor collected before
  // DrawSky paints the scenery.
  figures_.Update();
  decor_.Collect();
  DrawSky(painter, *camera, width, height);
  const glm::mat4 view = camera->ViewMatrix();
  batch_.Begin(camera->ProjectionMatrix(), camera->nearClipPlane, width, height);
  effects_.Begin(camera->ProjectionMatrix(), camera->nearClipPlane, width, height);
  decor_.AddShadows(batch_, view);
  // One pixel per 360 rows: 2 at a height of 720, 3 at 1080, and at least 1 on small targets.
  edgePixels_ = std::max(1.0f, static_cast<float>(height) / 360.0f);
  // Half the height over the tangent of half the vertical angle: 720 rows at 60 degrees give 360 /
  // 0.577, about 624.
  focalPixels_ =
      static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera->EffectiveFieldOfView()) * 0.5f);
  for (engine::MeshRenderer* r : engine::World::FindObjectsOfType<engine::MeshRenderer>()) {
    if (Visible(*r)) AddRenderer(*r, view);
  }
  for (engine::ParticleSystem* p : engine::World::FindObjectsOfType<engine::ParticleSystem>()) {
    if (Visible(*p) && p->isPlaying()) effects_.AddSystem(*p, view, batch_);
  }
  effects_.AddSparksInView(view);
  AddHeldSlot(view);
  // Painted only now because back-to-front order has to be found across all faces together; labels
  // follow so that they lie on top.
  batch_.Draw(painter.target());

  CollectLabels(view, focalPixels_, height);
  for (const Label& l : labels_) DrawLabel(painter, l);
}

}  // namespace app::frontend
