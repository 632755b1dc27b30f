/*
 * Checks how a frame rate is turned into text, first through the formatter alone and then through
 * the component as the runtime feeds it frames of chosen length.
 */
#include "ui/GG_UI_FPS.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace {

TEST(GG_UI_FPSTest, RateHasAtMostOneDecimalAndDropsAZeroOne) {
  // The digit before the point is dropped when it is zero, so 0.5 reads ".5". 29.96 rounds to 30.0
  // and then loses its zero decimal, giving "30".
  const std::pair<double, std::string> cases[] = {
      {60.0, "60"},  {30.0, "30"},    {29.46, "29.5"}, {29.5, "29.5"},
      {29.96, "30"}, {144.04, "144"}, {0.5, ".5"},
  };
  for (const auto& [rate, text] : cases) EXPECT_EQ(GG_UI_FPS::FormatRate(rate), text) << rate;
}

// Ties are decided on the decimal digits the rate reads as, so 0.35 (stored a hair below) rounds up like 0.25
// (stored exactly); a rate truly below the tie still rounds down.
TEST(GG_UI_FPSTest, ATieRoundsHalfAwayFromZero) {
  // 0.04 and 0.049999 round to zero and lose both digits, which leaves an empty text.
  const std::pair<double, std::string> cases[] = {
      {0.25, ".3"},    {0.75, ".8"},        {0.35, ".4"},  {0.15, ".2"},   {0.05, ".1"},
      {29.25, "29.3"}, {29.45, "29.5"},     {59.95, "60"}, {9.95, "10"},   {99.95, "100"},
      {0.95, "1"},     {29.449999, "29.4"}, {0.04, ""},    {0.049999, ""}, {123456.75, "123456.8"},
  };
  for (const auto& [rate, text] : cases) EXPECT_EQ(GG_UI_FPS::FormatRate(rate), text) << rate;
}

TEST(GG_UI_FPSTest, WritesTheRateOfTheLastFrameEveryFrame) {
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Test");
  engine::GameObject* object = engine::World::NewGameObject("FPS");
  auto* fps = object->AddComponent<GG_UI_FPS>();
  fps->fpsDisplay = object->AddComponent<engine::Text>();
  runtime.SetDeterministicRate(30);
  runtime.StepFrames(2);
  EXPECT_EQ(fps->fpsDisplay->text, "30 FPS");
  runtime.Frame(1.0f / 29.5f);
  EXPECT_EQ(fps->fpsDisplay->text, "29.5 FPS");
  // Dividing by this length would give no usable rate, so the text of the frame before must
  // survive.
  runtime.Frame(0.0f);
  EXPECT_EQ(fps->fpsDisplay->text, "29.5 FPS") << "a frame of no length keeps the last rate";
}

}  // namespace
