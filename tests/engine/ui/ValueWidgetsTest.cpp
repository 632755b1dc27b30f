/*
 * Checks that Slider, Toggle and Dropdown keep their values valid and call onValueChanged only
 * when the value kept really changes. Setters bring the input into range before comparing it with
 * the old value, and reads clamp again because ranges and options are plain fields that can change
 * in between. The widgets need a scene but no canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

class ValueWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Test"); }
  template <class T>
  T* Make() {
    return World::NewGameObject("widget")->AddComponent<T>();
  }
  Runtime runtime;
};

TEST_F(ValueWidgetsTest, SliderClampsToItsRangeEvenWithSwappedBounds) {
  struct Case {
    float minValue, maxValue, set, expected;
  };
  // Bounds of 1 and 0 act as 0 and 1, and equal bounds leave a single possible value, so setting 7
  // in 3..3 gives 3.
  const Case cases[] = {
      {0, 1, 2, 1},       {0, 1, -1, 0}, {0, 1, 0.3f, 0.3f}, {-5, 5, 5, 5},
      {1, 0, 0.5f, 0.5f}, {1, 0, 2, 1},  {1, 0, -1, 0},      {3, 3, 7, 3},
  };
  for (const Case& c : cases) {
    auto* slider = Make<Slider>();
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.minValue << ".." << c.maxValue << " set " << c.set;
  }
  auto* slider = Make<Slider>();
  slider->SetValue(0.4f);
  // NaN compares false with any bound and could slip through a clamp, so the old value has to
  // stay.
  slider->SetValue(NAN);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "NaN is ignored";
  // Writing the field runs no setter, so value() must clamp the stored 0.4 as it is read.
  slider->maxValue = 0.25f;
  EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a narrowed range clamps the value read";
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(ValueWidgetsTest, SliderNotifiesOnlyRealChangesWithTheClampedValue) {
  auto* slider = Make<Slider>();
  std::vector<float> seen;
  slider->onValueChanged = [&](float v) { seen.push_back(v); };
  // 5 is clamped to 1 and reported as 1. The silent 0.5 still becomes the value to compare with,
  // so setting 0.5 again reports nothing and 0.2 is the second and last report.
  slider->SetValue(5);
  slider->SetValue(3);  // still clamped to 1: no change
  slider->SetValueWithoutNotify(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(0.2f);
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.2f}));
}

TEST_F(ValueWidgetsTest, ToggleAndDropdownNotifyOnChange) {
  auto* toggle = Make<Toggle>();
  std::vector<bool> toggled;
  toggle->onValueChanged = [&](bool on) { toggled.push_back(on); };
  EXPECT_TRUE(toggle->isOn());
  // The toggle starts on, so only the switch to false is a change; the silent switch back makes
  // the last call no change either.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(toggled, (std::vector<bool>{false}));

  auto* dropdown = Make<Dropdown>();
  std::vector<int> chosen;
  dropdown->onValueChanged = [&](int v) { chosen.push_back(v); };
  // With no options this stays at 0 and reports nothing, which is why chosen below starts with the
  // 2 that 7 is clamped to.
  dropdown->SetValue(3);
  EXPECT_EQ(dropdown->value(), 0) << "no options: always 0";
  dropdown->options = {"A", "B", "C"};
  dropdown->SetValue(7);
  dropdown->SetValue(-2);
  dropdown->SetValue(1);
  EXPECT_EQ(chosen, (std::vector<int>{2, 0, 1}));
  // One option is left while the index last set is 1, so the read must fall back to 0.
  dropdown->options.pop_back();
  dropdown->options.pop_back();
  EXPECT_EQ(dropdown->value(), 0) << "the index read stays inside the options";
}

}  // namespace
}  // namespace engine
