#pragma once

#include "engine/Component.h"

/// Shows the reward indicator's swing on a flat interface: slides the element along its scale by the angle
/// the reward panel gives its transform (interface elements are laid out without their rotation).
class IndicatorNeedle : public engine::Component {
 public:
  /// The angle at which the needle reaches an end of the scale, and the scale's half width in canvas units.
  float fullAngle = 17.0f;
  float halfWidth = 260.0f;

  void LateUpdate() override;
};
