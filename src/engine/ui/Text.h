#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// Horizontal placement of text in its rectangle (vertically it is centred).
enum class TextAlign { Left, Center, Right };

/// A text in the rectangle of its RectTransform.
class Text : public Component {
 public:
  std::string text;
  Color color{1.0f};
  /// Line height in canvas units.
  float fontSize = 36.0f;
  TextAlign alignment = TextAlign::Center;
};

}  // namespace engine
