/*
 * Checks that patterns reach both the played list and the callback while haptics are enabled, and
 * that one requested while disabled is dropped, not held back.
 */
#include "engine/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HapticsTest, PlaysOnlyWhileEnabled) {
  std::vector<HapticPattern> rumbled;
  Haptics::ClearPlayed();
  Haptics::SetCallback([&](HapticPattern p) { rumbled.push_back(p); });
  Haptics::SetEnabled(true);
  Haptics::Play(HapticPattern::Selection);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticPattern::Warning);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticPattern::Success);

  const std::vector<HapticPattern> expected = {HapticPattern::Selection, HapticPattern::Success};
  EXPECT_EQ(Haptics::Played(), expected);
  EXPECT_EQ(rumbled, expected);
  Haptics::ClearPlayed();
  EXPECT_TRUE(Haptics::Played().empty());
  // The callback refers to the local rumbled, so it is removed before that vector goes.
  Haptics::SetCallback(nullptr);
}

}  // namespace
}  // namespace engine
