#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Physics.h"

namespace engine {

/// A perspective camera at its transform, looking along the transform's forward (+z), x right and y up
/// (left-handed). Projects onto the whole screen (Screen::width() × Screen::height()).
class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Drawing order: a camera of greater depth draws over those of lesser depth.
  float depth = 0.0f;
  /// The narrowest width over height the view keeps whole: on a narrower screen the vertical field widens
  /// so that the horizontal view stays what it is at this aspect. 0 keeps the vertical field on any screen.
  float fitAspect = 0.0f;

  /// The first enabled camera on an active object tagged "MainCamera", else the first enabled camera on an
  /// active object, in creation order; nullptr when there is none.
  static Camera* main();
  /// The camera whose picture the screen shows: of the enabled cameras on active objects the one of greatest
  /// depth, main() among equals; nullptr when there is none.
  static Camera* Rendering();

  /// Screen pixels of a world point (origin bottom-left); z is its distance in front of the camera along
  /// forward (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  /// The ray from the near plane through a pixel (origin bottom-left), unit direction; the exact inverse
  /// of WorldToScreenPoint. The screen centre gives the camera's forward ray.
  Ray ScreenPointToRay(glm::vec2 pixels) const;
  /// World to view space: the inverse of the camera's world placement without scale.
  glm::mat4 ViewMatrix() const;
  /// View to clip space (left-handed, depth −1..1 between the clip planes), for the screen's aspect.
  glm::mat4 ProjectionMatrix() const;
  /// The vertical field of view in degrees on the current screen: `fieldOfView`, widened by `fitAspect`.
  float EffectiveFieldOfView() const;
  /// Width over height of the screen.
  static float aspect();
};

}  // namespace engine
