#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// A text label drawn in the world at its object's transform, facing the object's forward.
class TextMesh : public Component {
 public:
  std::string text;
  Color color{1.0f};
  /// Height of a line in world units at scale 1.
  float fontSize = 1.0f;
};

}  // namespace engine
