#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The root of a UI tree. Its children are laid out in canvas units: a canvas is `referenceResolution.y`
/// units high and as wide as the screen's aspect makes it, scaled to the screen by height; with
/// `fitReferenceWidth`, a screen narrower than the reference scales by width instead (the canvas grows
/// taller).
class Canvas : public Component {
 public:
  /// Canvases with a higher order are drawn over (and take presses before) lower ones.
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  /// Keep the whole reference width on a narrow (portrait) screen.
  bool fitReferenceWidth = false;

  /// Screen pixels per canvas unit: screen height over reference height (or width over reference width
  /// when `fitReferenceWidth` and that is smaller).
  float scaleFactor() const;
  /// The whole canvas in canvas units, origin bottom-left.
  Rect rect() const;
};

}  // namespace engine
