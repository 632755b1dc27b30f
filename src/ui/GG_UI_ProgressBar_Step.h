#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GG_UI_ProgressBar_Step_Slider;

/// A progress bar for scenes made of a row of step bars, one per step, with an optional marker and number
/// on the current step. It carries no level logic; whoever places it gives it its values. Wrong indices and
/// values write "IndexOutofRangeException: Array Index is out of range" as an error and change nothing.
class GG_UI_ProgressBar_Step : public engine::Component {
 public:
  using StepList = std::vector<engine::Ref<GG_UI_ProgressBar_Step_Slider>>;

  /// The error line of a wrong index or value.
  static constexpr const char* kOutOfRange = "IndexOutofRangeException: Array Index is out of range";

  /// The step bars, in order; the ones already placed in the scene, then the ones created.
  StepList steps;
  /// The template of one step; it carries a GG_UI_ProgressBar_Step_Slider.
  engine::Template stepPrefab;
  engine::Ref<engine::GameObject> stepPanel;
  /// Where step copies are placed.
  engine::Ref<engine::Transform> stepGroup;
  engine::Ref<engine::Image> currentLevelImage;
  engine::Ref<engine::Image> nextLevelImage;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;

  /// Reads and replaces `steps`.
  const StepList& Steps() const { return steps; }
  void SetSteps(StepList list) { steps = std::move(list); }

  /// Shows / hides the bar.
  void OpenBar();
  void CloseBar();
  /// OpenBar() when `active`, else CloseBar().
  void OpenClosePanel(bool active);
  /// Appends `stepCount` new steps (none for 0 or less); the existing ones stay.
  void CreateStep(int stepCount);
  /// Appends one new step and returns it (null when the template has no step bar).
  GG_UI_ProgressBar_Step_Slider* AddStep();
  /// Destroys every object under stepGroup and starts an empty list of steps.
  void ClearStep();
  /// steps[index]; null for an index outside 0 .. count - 1.
  GG_UI_ProgressBar_Step_Slider* GetStepSlider(int index) const;
  /// Sets step `index` to `value` when the index is a step's and the value lies in 0 .. 1.
  void SetStepValue(int index, float value);
  /// Fills the steps before `level`, sets step `level` to `value` and the later ones to 0, and on step
  /// `level` shows the number `level` (when `stepText`) and the marker (when `stepIndicator`). Markers and
  /// numbers of other steps stay as they are.
  void SetCurrentLevel(int level, float value, bool stepText, bool stepIndicator);
  /// The pictures of the two level images.
  void SetLevelImage(const std::string& currentLevel, const std::string& nextLevel);
  /// The two level numbers in decimal.
  void SetLevelText(int currentLevel, int nextLevel);

 private:
  bool IsStep(int index) const { return index >= 0 && index < static_cast<int>(steps.size()); }
};
