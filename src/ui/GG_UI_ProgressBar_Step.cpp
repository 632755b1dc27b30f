/*
 * Spreads one overall position across a row of step bars. AddStep places template copies under
 * stepGroup and records their bars in `steps`, which ClearStep empties. The setters check the
 * index with IsStep and then reach the bar through GetStepSlider, which may still give null for an
 * entry without a bar.
 */
#include "ui/GG_UI_ProgressBar_Step.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GG_UI_ProgressBar_Step_Slider.h"

void GG_UI_ProgressBar_Step::OpenBar() {
  if (stepPanel) stepPanel->SetActive(true);
}

void GG_UI_ProgressBar_Step::CloseBar() {
  if (stepPanel) stepPanel->SetActive(false);
}

void GG_UI_ProgressBar_Step::OpenClosePanel(bool active) {
  if (active) {
    OpenBar();
  } else {
    CloseBar();
  }
}

void GG_UI_ProgressBar_Step::CreateStep(int stepCount) {
  for (int i = 0; i < stepCount; ++i) AddStep();
}

GG_UI_ProgressBar_Step_Slider* GG_UI_ProgressBar_Step::AddStep() {
  engine::GameObject* copy = engine::World::Instantiate(stepPrefab, stepGroup.Get());
  auto* step = copy != nullptr ? copy->GetComponent<GG_UI_ProgressBar_Step_Slider>() : nullptr;
  // A null bar is recorded too, so the list grows by one on each call and later indices count that
  // entry.
  steps.emplace_back(step);
  return step;
}

void GG_UI_ProgressBar_Step::ClearStep() {
  if (stepGroup) {
    // The children are copied into a separate vector, so the loop does not walk the group's own
    // list while its objects are being destroyed.
    const std::vector<engine::Transform*> children = stepGroup->children();
    for (engine::Transform* child : children) engine::World::Destroy(child->gameObject());
  }
  // Also drops entries whose objects lie outside stepGroup; those objects are not destroyed.
  steps = StepList{};
}

GG_UI_ProgressBar_Step_Slider* GG_UI_ProgressBar_Step::GetStepSlider(int index) const {
  return IsStep(index) ? steps[static_cast<std::size_t>(index)].Get() : nullptr;
}

void GG_UI_ProgressBar_Step::SetStepValue(int index, float value) {
  // The negated range test also rejects NaN, for which both comparisons are false.
  if (!IsStep(index) || !(value >= 0.0f && value <= 1.0f)) {
    engine::Debug::LogError(kOutOfRange);
    return;
  }
  // A valid index whose entry is null is skipped without an error line.
  if (GG_UI_ProgressBar_Step_Slider* step = GetStepSlider(index)) step->SetValue(value);
}

void GG_UI_ProgressBar_Step::SetCurrentLevel(int level, float value, bool stepText, bool stepIndicator) {
  if (!IsStep(level) || value > 1.0f || value < 0.0f) {
    engine::Debug::LogError(kOutOfRange);
    return;
  }
  // With four steps, level 2 and value 0.5, this loop gives 1, 1, 0, 0 and the call below makes it
  // 1, 1, 0.5, 0.
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    if (GG_UI_ProgressBar_Step_Slider* step = GetStepSlider(i)) step->SetValue(i < level ? 1.0f : 0.0f);
  }
  GG_UI_ProgressBar_Step_Slider* current = GetStepSlider(level);
  if (current == nullptr) return;
  current->SetValue(value);
  // The number shown is the index itself, so the first step reads "0".
  if (stepText) current->SetLevelText(level);
  if (stepIndicator) current->OpenIndicator();
}

void GG_UI_ProgressBar_Step::SetLevelImage(const std::string& currentLevel, const std::string& nextLevel) {
  if (currentLevelImage) currentLevelImage->sprite = currentLevel;
  if (nextLevelImage) nextLevelImage->sprite = nextLevel;
}

void GG_UI_ProgressBar_Step::SetLevelText(int currentLevel, int nextLevel) {
  if (currentLevelText) currentLevelText->text = std::to_string(currentLevel);
  if (nextLevelText) nextLevelText->text = std::to_string(nextLevel);
}
