/*
 * Drives one step's slider, marker and number, each of which may be absent without affecting the
 * others.
 */
#include "ui/GG_UI_ProgressBar_Step_Slider.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void GG_UI_ProgressBar_Step_Slider::SetValue(float val) {
  if (progressSlider) progressSlider->SetValue(val);
}

// Leaves the slider's value as it was; a caller who needs it adjusted calls SetValue afterwards.
void GG_UI_ProgressBar_Step_Slider::SetMinMaxValue(float minVal, float maxVal) {
  if (!progressSlider) return;
  progressSlider->minValue = minVal;
  progressSlider->maxValue = maxVal;
}

void GG_UI_ProgressBar_Step_Slider::OpenIndicator() {
  if (indicator) indicator->SetActive(true);
}

void GG_UI_ProgressBar_Step_Slider::CloseIndicator() {
  if (indicator) indicator->SetActive(false);
}

void GG_UI_ProgressBar_Step_Slider::SetLevelText(const std::string& level) {
  if (!levelText) return;
  // CloseLevelText may have hidden the object, so it is shown again with each new text.
  levelText->gameObject()->SetActive(true);
  levelText->text = level;
}

void GG_UI_ProgressBar_Step_Slider::SetLevelText(int level) {
  SetLevelText(std::to_string(level));
}

void GG_UI_ProgressBar_Step_Slider::CloseLevelText() {
  if (levelText) levelText->gameObject()->SetActive(false);
}
