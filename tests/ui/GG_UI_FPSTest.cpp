#include "ui/GG_UI_FPS.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace {

TEST(GG_UI_FPSTest, RateHasAtMostOneDecimalAndDropsAZeroOne) {
  const std::pair<double, std::string> cases[] = {
      {60.0, "60"},  {30.0, "30"},    {29.46, "29.5"}, {29.5, "29.5"},
      {29.96, "30"}, {144.04, "144"}, {0.5, ".5"},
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
  runtime.Frame(0.0f);
  EXPECT_EQ(fps->fpsDisplay->text, "29.5 FPS") << "a frame of no length keeps the last rate";
}

}  // namespace
