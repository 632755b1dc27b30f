/*
 * Picks the main and the shown camera and converts between world points and screen pixels. Both
 * directions use the same effective field of view and read the screen size on each call, so a
 * round trip matches only while the screen, the transform and the camera's fields stay unchanged.
 */
#include "engine/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

// Keeps the perspective division finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::main() {
  Camera* firstEnabled = nullptr;
  for (Camera* camera : World::FindObjectsOfType<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->gameObject()->tag == "MainCamera") return camera;
    // Only remembered, because a tagged camera later in the list still wins.
    if (firstEnabled == nullptr) firstEnabled = camera;
  }
  return firstEnabled;
}

Camera* Camera::Rendering() {
  Camera* shown = main();
  for (Camera* camera : World::FindObjectsOfType<Camera>()) {
    if (camera->enabled() && (shown == nullptr || camera->depth > shown->depth)) shown = camera;
  }
  return shown;
}

float Camera::aspect() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::EffectiveFieldOfView() const {
  const float screenAspect = aspect();
  if (!(fitAspect > 0.0f) || screenAspect >= fitAspect) return fieldOfView;
  // Keeps tanHalf times aspect, the horizontal half-width at depth 1, constant. With a field of 90
  // degrees, fitAspect 1 and a screen aspect of 0.5, tanHalf becomes 2 and the result is about
  // 126.9 degrees.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * fitAspect / screenAspect;
  return glm::degrees(2.0f * std::atan(tanHalf));
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::affineInverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(EffectiveFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // The clamp keeps the sign of w, so a point just behind the camera plane is not flipped to the
  // front.
  const float w = std::abs(clip.w) < kMinDepth ? std::copysign(kMinDepth, clip.w) : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Maps -1..1 onto 0..size: 0 on a screen 800 pixels wide gives 400.
  const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * screen;
  return {pixels, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const glm::vec2 ndc = pixels / screen * 2.0f - 1.0f;
  const float tanHalf = std::tan(glm::radians(EffectiveFieldOfView()) * 0.5f);
  // The view-space point at depth 1 that projects onto the pixel.
  const glm::vec3 throughPixel(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f);
  const glm::quat rotation = transform()->rotation();
  // Scaling a point of depth 1 by nearClipPlane puts the origin on the near plane. Normalising it
  // instead would put off-centre origins short of that plane.
  return {transform()->position() + rotation * (throughPixel * nearClipPlane),
          glm::normalize(rotation * throughPixel)};
}

}  // namespace engine
