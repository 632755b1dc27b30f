/*
 * Passes range, value, labels and pictures on to one slider and the widgets beside it. Each widget
 * is tested on its own, so a bar that lacks some of them still updates the rest. The slider holds
 * the progress itself; this component keeps no copy.
 */
#include "ui/GG_UI_ProgressBar_Slider.h"

#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void GG_UI_ProgressBar_Slider::OpenBar() {
  if (sliderPanel) sliderPanel->SetActive(true);
}

void GG_UI_ProgressBar_Slider::CloseBar() {
  if (sliderPanel) sliderPanel->SetActive(false);
}

void GG_UI_ProgressBar_Slider::OpenClosePanel(bool active) {
  if (active) {
    OpenBar();
  } else {
    CloseBar();
  }
}

void GG_UI_ProgressBar_Slider::CreateProgressBar(float value, float minValue, float maxValue) {
  SetMinMaxValue(minValue, maxValue);
  SetValue(value);
}

// For example, (5, 0, 10, 3, 4) puts the slider at 5 in 0 .. 10 and writes "3" and "4".
void GG_UI_ProgressBar_Slider::CreateProgressBar(float value, float minValue, float maxValue,
                                                 int currentLevel, int nextLevel) {
  CreateProgressBar(value, minValue, maxValue);
  SetLevelText(currentLevel, nextLevel);
}

void GG_UI_ProgressBar_Slider::SetValue(float val) {
  if (progressSlider) progressSlider->SetValue(val);
}

void GG_UI_ProgressBar_Slider::SetValue(float value, float duration) {
  engine::Slider* slider = progressSlider.Get();
  if (slider == nullptr) return;
  // The tween's functions hold this Ref, not the raw pointer or the component, and test it on each
  // call. A step that finds the slider gone reads 0 and writes nothing.
  const engine::Ref<engine::Slider> target = slider;
  engine::Tweens::Float(
      slider, [target] { return target ? target->value() : 0.0f; },
      [target](float v) {
        if (target) target->SetValue(v);
      },
      value, duration);
}

// Changes the limits only; the value is not set again here, which is why CreateProgressBar calls
// SetValue afterwards.
void GG_UI_ProgressBar_Slider::SetMinMaxValue(float minVal, float maxVal) {
  if (!progressSlider) return;
  progressSlider->minValue = minVal;
  progressSlider->maxValue = maxVal;
}

void GG_UI_ProgressBar_Slider::SetLevelImage(const std::string& currentLevel, const std::string& nextLevel) {
  if (currentLevelImage) currentLevelImage->sprite = currentLevel;
  if (nextLevelImage) nextLevelImage->sprite = nextLevel;
}

void GG_UI_ProgressBar_Slider::SetLevelText(int currentLevel, int nextLevel) {
  if (currentLevelText) currentLevelText->text = std::to_string(currentLevel);
  if (nextLevelText) nextLevelText->text = std::to_string(nextLevel);
}
