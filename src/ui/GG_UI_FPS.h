#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

/// A frame-rate readout for development: writes the rate of the last frame every frame.
class GG_UI_FPS : public engine::Component {
 public:
  /// Where the rate is written.
  engine::Ref<engine::Text> fpsDisplay;

  /// Writes 1 / (unscaled duration of the last frame) as FormatRate does, then " FPS".
  void Update() override;
  /// `rate` with at most one decimal, left out with its point when it is zero, and no integer digit before
  /// the point for a rate below 1: 60 is "60", 29.46 is "29.5", 0.5 is ".5". A tie rounds away from zero on
  /// the decimal digits the rate reads as: 0.25 is ".3", 0.35 ".4", 29.45 "29.5".
  static std::string FormatRate(double rate);
};
