/*
 * Checks two kinds of progress bar: one made of a row of small sliders, and one with a single
 * slider between two level numbers. The step bar creates its sliders from a template under a group
 * object, and SetCurrentLevel then writes the whole row at once, while SetStepValue writes a
 * single step. Bad input to either must be logged and leave the row as it was. The single bar is
 * checked for its range, its timed movement and its panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "ui/GG_UI_ProgressBar_Step.h"
#include "ui/GG_UI_ProgressBar_Step_Slider.h"

namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  // A step bar whose template makes a slider with a hidden marker and a hidden number.
  GG_UI_ProgressBar_Step* MakeStepBar() {
    engine::GameObject* object = engine::World::NewGameObject("Steps");
    auto* bar = object->AddComponent<GG_UI_ProgressBar_Step>();
    bar->stepGroup = engine::World::NewGameObject("Group", object->transform())->transform();
    // The function is the recipe for one step and captures nothing, so each step gets its own
    // slider, marker and number. Marker and number start hidden, so seeing one later means that
    // the bar switched it on.
    bar->stepPrefab = engine::Template("Step", [](engine::GameObject& root) {
      auto* step = root.AddComponent<GG_UI_ProgressBar_Step_Slider>();
      step->progressSlider = root.AddComponent<engine::Slider>();
      step->indicator = engine::World::NewGameObject("Indicator", root.transform());
      step->indicator->SetActive(false);
      engine::GameObject* number = engine::World::NewGameObject("Number", root.transform());
      step->levelText = number->AddComponent<engine::Text>();
      number->SetActive(false);
    });
    return bar;
  }

  static std::vector<float> Values(const GG_UI_ProgressBar_Step& bar) {
    std::vector<float> values;
    for (const auto& step : bar.Steps()) values.push_back(step->progressSlider->value());
    return values;
  }

  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Bars");
};

TEST_F(ProgressBarTest, CurrentLevelFillsTheStepsBeforeItAndMarksItsOwn) {
  GG_UI_ProgressBar_Step* bar = MakeStepBar();
  bar->CreateStep(5);
  ASSERT_EQ(bar->Steps().size(), 5u);
  // A leftover value in a later step shows that SetCurrentLevel also empties the steps after the
  // current one, instead of relying on them being empty.
  bar->GetStepSlider(4)->progressSlider->SetValue(0.7f);
  bar->SetCurrentLevel(2, 0.5f, true, true);
  // For index 2 with 0.5, steps 0 and 1 are filled, step 2 takes the value, and steps 3 and 4 go
  // to 0, including the 0.7 set above.
  EXPECT_EQ(Values(*bar), (std::vector<float>{1, 1, 0.5f, 0, 0}));
  const GG_UI_ProgressBar_Step_Slider* current = bar->GetStepSlider(2);
  EXPECT_TRUE(current->levelText->gameObject()->activeSelf());
  EXPECT_EQ(current->levelText->text, "2") << "the index itself, not the index plus one";
  EXPECT_TRUE(current->indicator->activeSelf());
  for (int i : {0, 1, 3, 4}) {
    EXPECT_FALSE(bar->GetStepSlider(i)->indicator->activeSelf());
    EXPECT_FALSE(bar->GetStepSlider(i)->levelText->gameObject()->activeSelf());
  }
  // Markers of earlier calls stay; neither flag shows anything new.
  bar->SetCurrentLevel(3, 0.25f, false, false);
  // Moving on to index 3 fills step 2, which stood at 0.5, and puts 0.25 in step 3.
  EXPECT_EQ(Values(*bar), (std::vector<float>{1, 1, 1, 0.25f, 0}));
  EXPECT_TRUE(current->indicator->activeSelf());
  EXPECT_FALSE(bar->GetStepSlider(3)->indicator->activeSelf());
}

TEST_F(ProgressBarTest, WrongIndicesAndValuesLogTheErrorAndChangeNothing) {
  GG_UI_ProgressBar_Step* bar = MakeStepBar();
  bar->CreateStep(5);
  // Leaves the row at 1, 0.5, 0, 0, 0, so a refused call that still wrote part of the row would
  // show up. Both flags are off so that the markers start hidden.
  bar->SetCurrentLevel(1, 0.5f, false, false);
  const std::vector<float> before = Values(*bar);
  // Every ordered comparison with NaN is false, so a test for "below 0 or above 1" alone would let
  // it through; it has to be refused like the others.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int index;
    float value;
    bool step;  // SetStepValue, else SetCurrentLevel
  } refused[] = {{5, 0.5f, false}, {-1, 0.5f, false}, {2, 1.5f, false}, {2, -0.1f, false},
                 {0, 1.5f, true},  {5, 0.5f, true},   {-1, 0.5f, true}, {0, nan, true}};
  for (const auto& c : refused) {
    SCOPED_TRACE(testing::Message() << (c.step ? "SetStepValue(" : "SetCurrentLevel(") << c.index << ", "
                                    << c.value << ")");
    // A new log for each pass keeps the count at one error per refused call.
    testsupport::QuietLog log;
    if (c.step) {
      bar->SetStepValue(c.index, c.value);
    } else {
      // Both flags are on, so the hidden markers checked below prove that the call is refused
      // before it shows anything.
      bar->SetCurrentLevel(c.index, c.value, true, true);
    }
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Records()[0].text, "IndexOutofRangeException: Array Index is out of range");
    EXPECT_EQ(Values(*bar), before);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bar->GetStepSlider(i)->indicator->activeSelf());
  }
  EXPECT_EQ(bar->GetStepSlider(5), nullptr);
  testsupport::QuietLog log;
  // Index 4 of five steps and the value 1.0 are both the last allowed ones, so neither limit may
  // be checked too strictly.
  bar->SetStepValue(4, 1.0f);
  EXPECT_TRUE(log.Records().empty());
  EXPECT_EQ(Values(*bar).back(), 1.0f);
}

TEST_F(ProgressBarTest, StepsAreAddedKeptAndCleared) {
  GG_UI_ProgressBar_Step* bar = MakeStepBar();
  bar->CreateStep(0);
  bar->CreateStep(-3);
  EXPECT_TRUE(bar->Steps().empty());
  bar->CreateStep(2);
  GG_UI_ProgressBar_Step_Slider* added = bar->AddStep();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(bar->Steps().size(), 3u);
  EXPECT_EQ(bar->GetStepSlider(2), added);
  EXPECT_EQ(added->transform()->parent(), bar->stepGroup.Get());
  // The reference becomes false once its object is destroyed. The list is empty right after
  // ClearStep, but the objects are only checked after a frame has run.
  const engine::Ref<GG_UI_ProgressBar_Step_Slider> first = bar->GetStepSlider(0);
  bar->ClearStep();
  EXPECT_TRUE(bar->Steps().empty());
  runtime.StepFrame();
  EXPECT_FALSE(first) << "the step objects are destroyed";
  EXPECT_TRUE(bar->stepGroup->children().empty());
}

TEST_F(ProgressBarTest, SliderBarSetsRangeBeforeValueAndTweensThroughFractions) {
  auto* bar = engine::World::NewGameObject("Bar")->AddComponent<GG_UI_ProgressBar_Slider>();
  bar->sliderPanel = engine::World::NewGameObject("Panel");
  bar->progressSlider = engine::World::NewGameObject("Slider")->AddComponent<engine::Slider>();
  bar->currentLevelText = engine::World::NewGameObject("Current")->AddComponent<engine::Text>();
  bar->nextLevelText = engine::World::NewGameObject("Next")->AddComponent<engine::Text>();

  // The slider holds its value inside its range, so writing 15 before the range 10 to 20 is in
  // place could clamp it to the older limits.
  bar->CreateProgressBar(15.0f, 10.0f, 20.0f, 7, 8);
  EXPECT_EQ(bar->progressSlider->minValue, 10.0f);
  EXPECT_EQ(bar->progressSlider->maxValue, 20.0f);
  EXPECT_EQ(bar->progressSlider->value(), 15.0f);
  EXPECT_EQ(bar->currentLevelText->text, "7");
  EXPECT_EQ(bar->nextLevelText->text, "8");
  bar->CreateProgressBar(30.0f, 0.0f, 5.0f);
  EXPECT_EQ(bar->progressSlider->value(), 5.0f) << "the value is kept inside the new range";

  bar->SetMinMaxValue(0.0f, 10.0f);
  bar->SetValue(0.0f);
  // The second argument is a duration in seconds: the value travels from 0 to 3 over one second.
  // It must lie strictly between the two after 0.3 s, and after 1.3 s it must equal 3 exactly, not
  // just come close.
  bar->SetValue(3.0f, 1.0f);
  runtime.StepSeconds(0.3);
  const float midway = bar->progressSlider->value();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 3.0f);
  EXPECT_NE(midway, std::round(midway)) << "no snapping to whole numbers";
  runtime.StepSeconds(1.0);
  EXPECT_EQ(bar->progressSlider->value(), 3.0f);

  bar->OpenClosePanel(false);
  EXPECT_FALSE(bar->sliderPanel->activeSelf());
  bar->OpenClosePanel(true);
  EXPECT_TRUE(bar->sliderPanel->activeSelf());
}

}  // namespace
