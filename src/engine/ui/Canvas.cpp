#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
  // A reference height of zero or less cannot scale anything; the canvas then works in pixels.
  if (!(referenceResolution.y > 0.0f)) return 1.0f;
  const float byHeight = static_cast<float>(Screen::height()) / referenceResolution.y;
  if (!fitReferenceWidth || !(referenceResolution.x > 0.0f)) return byHeight;
  return std::min(byHeight, static_cast<float>(Screen::width()) / referenceResolution.x);
}

Rect Canvas::rect() const {
  const float scale = scaleFactor();
  return {0.0f, 0.0f, static_cast<float>(Screen::width()) / scale,
          static_cast<float>(Screen::height()) / scale};
}

}  // namespace engine
