#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// A picture filling the rectangle of its RectTransform, tinted by `color`.
class Image : public Component {
 public:
  /// Name of the picture; empty draws a plain rectangle of `color`.
  std::string sprite;
  /// When not empty, drawn instead of `sprite`.
  std::string overrideSprite;
  Color color{1.0f};
  /// Fraction 0..1 of the picture drawn, from the left (progress bars).
  float fillAmount = 1.0f;
  /// The picture catches the pointer: widgets drawn under it (outside its own object's tree) cannot be
  /// pressed through it, as under an open panel's backdrop. Clear it for a picture that only decorates.
  bool raycastTarget = true;

  /// The picture drawn: `overrideSprite` when set, else `sprite`.
  const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
};

}  // namespace engine
