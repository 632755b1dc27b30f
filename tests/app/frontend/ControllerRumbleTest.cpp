/*
 * Checks that controller rumble does nothing without a controller, that the haptics callback ends
 * with the rumble object, and that the four patterns tried map to a real vibration. Haptics state
 * is static, so calls made after the object is gone still go through the same path.
 */
#include "app/frontend/ControllerRumble.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/frontend/SdlContext.h"

namespace app::frontend {
namespace {

TEST(ControllerRumbleTest, WithoutAControllerPatternsDoNothingAndTheCallbackGoesWithIt) {
  std::string error;
  const std::unique_ptr<SdlContext> sdl = SdlContext::Open(true, &error);
  ASSERT_NE(sdl, nullptr) << error;
  engine::Haptics::SetEnabled(true);
  {
    ControllerRumble rumble;
    ASSERT_EQ(SDL_NumJoysticks(), 0) << "this test needs a machine without a game controller";
    EXPECT_FALSE(rumble.Play(engine::HapticPattern::Warning));
    engine::Haptics::Play(engine::HapticPattern::Success);
  }
  // The callback left with the rumble: playing now must not reach the destroyed object.
  engine::Haptics::Play(engine::HapticPattern::RigidImpact);
  // The history records a pattern even when no callback is left to receive it.
  EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::RigidImpact);
  for (engine::HapticPattern pattern : {engine::HapticPattern::Selection, engine::HapticPattern::RigidImpact,
                                        engine::HapticPattern::Success, engine::HapticPattern::Warning}) {
    const ControllerRumble::Rumble r = ControllerRumble::RumbleOf(pattern);
    EXPECT_GT(r.milliseconds, 0u);
    // Either motor may stay at zero, but not both, or the pattern could not be felt.
    EXPECT_GT(r.low + r.high, 0);
  }
  engine::Haptics::ClearPlayed();
}

}  // namespace
}  // namespace app::frontend
