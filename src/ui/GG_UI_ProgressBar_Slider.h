#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

/// A progress bar for scenes: one slider between a current-level and a next-level label. It carries no
/// level logic; whoever places it gives it its values.
class GG_UI_ProgressBar_Slider : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sliderPanel;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Image> currentLevelImage;
  engine::Ref<engine::Image> nextLevelImage;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;

  /// Shows / hides the bar.
  void OpenBar();
  void CloseBar();
  /// OpenBar() when `active`, else CloseBar().
  void OpenClosePanel(bool active);
  /// Sets the slider's minimum, then maximum, then value (so the value is kept inside the new range).
  void CreateProgressBar(float value, float minValue, float maxValue);
  /// As above, then writes the two level numbers in decimal.
  void CreateProgressBar(float value, float minValue, float maxValue, int currentLevel, int nextLevel);
  /// Sets the slider's value at once.
  void SetValue(float val);
  /// Moves the slider's value to `value` over `duration` seconds, through fractions.
  void SetValue(float value, float duration);
  /// Sets minimum, then maximum.
  void SetMinMaxValue(float minVal, float maxVal);
  /// The pictures of the two level images.
  void SetLevelImage(const std::string& currentLevel, const std::string& nextLevel);
  /// The two level numbers in decimal.
  void SetLevelText(int currentLevel, int nextLevel);
};
