#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

/// One step of a GG_UI_ProgressBar_Step: a slider with an optional marker and number.
class GG_UI_ProgressBar_Step_Slider : public engine::Component {
 public:
  engine::Ref<engine::Slider> progressSlider;
  /// The marker of the current step.
  engine::Ref<engine::GameObject> indicator;
  engine::Ref<engine::Text> levelText;

  /// The slider's value.
  void SetValue(float val);
  /// Minimum, then maximum.
  void SetMinMaxValue(float minVal, float maxVal);
  /// Shows / hides the marker.
  void OpenIndicator();
  void CloseIndicator();
  /// Shows the number's object and writes `level` into it.
  void SetLevelText(const std::string& level);
  /// Shows the number's object and writes `level` in decimal.
  void SetLevelText(int level);
  /// Hides the number's object.
  void CloseLevelText();
};
