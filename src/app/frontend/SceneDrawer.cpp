#include "app/frontend/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/frontend/Painter.h"
#include "app/frontend/TextRenderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace frontend {
namespace {

constexpr float kAmbient = 0.5f;
constexpr float kFullDetailPixels = 40.0f;
constexpr int kMaxParticles = 400;
constexpr float kParticleSize = 0.14f;
constexpr float kParticleGravity = -4.0f;  // confetti drifts down more slowly than a falling body

bool Visible(const engine::Component& c) {
  return c.enabled() && c.gameObject()->activeInHierarchy();
}

// A small deterministic hash to 0..1, so a burst looks the same however often it is drawn.
float Noise(long a, long b, int c, int d) {
  std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(b) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(c) * 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(d) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

glm::vec4 SkyColor(const engine::Material& m, const char* name) {
  return m.HasColor(name) ? m.GetColor(name) : m.color;
}

}  // namespace

float SceneDrawer::Shade(glm::vec3 normal) {
  static const glm::vec3 toLight = glm::normalize(glm::vec3{0.35f, 1.0f, -0.55f});
  return kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(normal, toLight));
}

void SceneDrawer::DrawSky(Painter& painter, const engine::Camera& camera, int width, int height) {
  const SDL_FRect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const auto* sky = camera.GetComponent<engine::Skybox>();
  if (sky == nullptr || !sky->enabled() || sky->material == nullptr) {
    painter.FillRect(all, kBackground);
    return;
  }
  glm::vec4 top = SkyColor(*sky->material, "_TopColor");
  glm::vec4 bottom = SkyColor(*sky->material, "_BottomColor");
  top.w = bottom.w = 1.0f;
  painter.FillGradient(all, top, bottom);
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
  const glm::vec3 extent = glm::abs(r.size * r.transform()->lossyScale());
  const float diameter = std::max({extent.x, extent.z, 1e-4f});
  // Capsules of similar proportions share a mesh: the ratio in tenths, capped.
  const int tenths = std::clamp(static_cast<int>(std::lround(extent.y / diameter * 10.0f)), 10, 100);
  const int key = tenths * 2 + (detail == Detail::Full ? 1 : 0);
  auto found = capsules_.find(key);
  if (found == capsules_.end()) {
    found = capsules_.emplace(key, MeshShapes::Capsule(static_cast<float>(tenths) / 10.0f, detail)).first;
  }
  return found->second;
}

void SceneDrawer::AddMesh(const Mesh& mesh, const glm::mat4& model, const glm::mat4& view, glm::vec4 color,
                          float edge) {
  const glm::mat3 linear{model};
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;
  const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
  const glm::mat4 modelView = view * model;
  const glm::mat3 viewRotation{view};
  for (const MeshFace& face : mesh.faces) {
    scratch_.clear();
    for (int k = 0; k < face.count; ++k) {
      scratch_.push_back(glm::vec3(modelView * glm::vec4(mesh.points[face.first + k], 1.0f)));
    }
    const glm::vec3 worldNormal = glm::normalize(normalMatrix * face.normal);
    float facing = glm::dot(viewRotation * worldNormal, scratch_[0]);
    if (mesh.closed && facing >= 0.0f) continue;
    const float light = Shade(facing > 0.0f ? -worldNormal : worldNormal);
    batch_.Add(scratch_, {color.x * light, color.y * light, color.z * light, color.w}, edge);
  }
}

void SceneDrawer::AddRenderer(const engine::MeshRenderer& r, const glm::mat4& view) {
  const auto material = r.sharedMaterial();
  const glm::vec4 color = material ? material->color : glm::vec4{1.0f};
  const glm::mat4 model = glm::scale(glm::translate(r.transform()->localToWorldMatrix(), r.center), r.size);
  // Round parts that cover few pixels get the coarse mesh: the same look at a fraction of the faces.
  const float depth = (view * model * glm::vec4(0, 0, 0, 1)).z;
  const glm::vec3 extent = glm::abs(r.size * r.transform()->lossyScale());
  const float pixels = std::max({extent.x, extent.y, extent.z}) * focalPixels_ / std::max(depth, 1e-3f);
  const Detail detail = pixels < kFullDetailPixels ? Detail::Low : Detail::Full;
  // Blocks get a darker border on every face so stacked floors read as separate blocks.
  AddMesh(MeshFor(r, detail), model, view, color, r.shape == engine::MeshShape::Box ? edgePixels_ : 0.0f);
}

void SceneDrawer::AddParticles(const engine::ParticleSystem& system, const glm::mat4& view) {
  // A looping system keeps its time within one lifetime; each burst flies the same pattern.
  const float life = std::max(system.lifetime, 1e-3f);
  const float t = system.time();
  const long burst = system.playCount();
  if (t < 0.0f || t > life) return;
  static const glm::vec4 confetti[] = {{1.0f, 0.3f, 0.35f, 1},
                                       {1.0f, 0.8f, 0.2f, 1},
                                       {0.3f, 0.85f, 0.4f, 1},
                                       {0.3f, 0.6f, 1.0f, 1},
                                       {0.8f, 0.4f, 1.0f, 1}};
  const bool white = system.color.x > 0.95f && system.color.y > 0.95f && system.color.z > 0.95f;
  const glm::vec3 origin = system.transform()->position();
  const float fade = std::clamp((life - t) / (0.3f * life), 0.0f, 1.0f);
  const int count = std::clamp(system.burstCount, 0, kMaxParticles);
  for (int i = 0; i < count; ++i) {
    const long id = system.GetInstanceID();
    const float yaw = Noise(id, burst, i, 0) * 6.2831853f;
    const float up = 0.3f + 0.7f * Noise(id, burst, i, 1);
    const float speed = system.speed * (0.5f + 0.5f * Noise(id, burst, i, 2));
    const glm::vec3 dir = glm::normalize(glm::vec3{std::cos(yaw) * (1 - up), up, std::sin(yaw) * (1 - up)});
    const glm::vec3 at = origin + dir * speed * t + glm::vec3{0, 0.5f * kParticleGravity * t * t, 0};
    const glm::vec3 c = glm::vec3(view * glm::vec4(at, 1.0f));
    const float h = kParticleSize * (0.6f + 0.8f * Noise(id, burst, i, 3));
    const glm::vec3 quad[] = {c + glm::vec3{-h, -h, 0}, c + glm::vec3{-h, h, 0}, c + glm::vec3{h, h, 0},
                              c + glm::vec3{h, -h, 0}};
    glm::vec4 color = white ? confetti[i % 5] : system.color * (0.8f + 0.4f * Noise(id, burst, i, 4));
    color.w = system.color.w * fade;
    batch_.Add(quad, color);
  }
}

void SceneDrawer::CollectLabels(const glm::mat4& view, float focalPixels, int height) {
  labels_.clear();
  for (engine::TextMesh* label : engine::World::FindObjectsOfType<engine::TextMesh>()) {
    if (!Visible(*label) || label->text.empty()) continue;
    const glm::vec3 p = glm::vec3(view * glm::vec4(label->transform()->position(), 1.0f));
    if (p.z <= 0.05f) continue;
    const float lineHeight =
        label->fontSize * std::abs(label->transform()->lossyScale().y) * focalPixels / p.z;
    if (lineHeight < 3.0f) continue;
    const glm::vec4 clip = batch_.ProjectionMatrix() * glm::vec4(p, 1.0f);
    const SDL_FPoint px = batch_.ToPixels(clip);
    if (px.y < -lineHeight || px.y > static_cast<float>(height) + lineHeight) continue;
    labels_.push_back({p.z, {px.x, px.y}, lineHeight, &label->text, label->color});
  }
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const Label& a, const Label& b) { return a.depth > b.depth; });
}

void SceneDrawer::Draw(Painter& painter, int width, int height) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    batch_.Begin(glm::mat4{1.0f}, 1.0f, width, height);
    painter.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, kBackground);
    return;
  }
  DrawSky(painter, *camera, width, height);
  const glm::mat4 view = camera->ViewMatrix();
  batch_.Begin(camera->ProjectionMatrix(), camera->nearClipPlane, width, height);
  edgePixels_ = std::max(1.0f, static_cast<float>(height) / 360.0f);
  focalPixels_ =
      static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera->EffectiveFieldOfView()) * 0.5f);
  for (engine::MeshRenderer* r : engine::World::FindObjectsOfType<engine::MeshRenderer>()) {
    if (Visible(*r)) AddRenderer(*r, view);
  }
  for (engine::ParticleSystem* p : engine::World::FindObjectsOfType<engine::ParticleSystem>()) {
    if (Visible(*p) && p->isPlaying()) AddParticles(*p, view);
  }
  batch_.Draw(painter.renderer());

  CollectLabels(view, focalPixels_, height);
  for (const Label& l : labels_) {
    const float w = static_cast<float>(width);
    const SDL_FRect box{l.pixel.x - w, l.pixel.y - l.lineHeight, 2 * w, 2 * l.lineHeight};
    text_.Draw(*l.text, l.lineHeight, l.color, box, TextAnchor::Center, false,
               std::max(1, static_cast<int>(l.lineHeight / 14.0f)));
  }
}

}  // namespace frontend
