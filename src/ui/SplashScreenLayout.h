#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

/// Makes the splash picture square and as large as the longer side of its canvas.
class SplashScreenLayout : public engine::Component {
 public:
  /// The canvas's rectangle.
  engine::Ref<engine::RectTransform> canvasRectTransform;

  /// Sizes the own rectangle to the larger of the canvas's width and height, in both directions.
  void Start() override;
};
