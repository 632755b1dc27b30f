/*
 * Examines the generated samples of every sound cue for length, loudness and quiet ends, then
 * checks that making a cue is repeatable and that no two cues match.
 */
#include "app/frontend/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app::frontend {
namespace {

TEST(SoundBankTest, EveryEffectIsShortAudibleWithinRangeAndStartsAndEndsQuietly) {
  const SoundBank bank;
  for (std::size_t i = 0; i < kSoundCueCount; ++i) {
    SCOPED_TRACE(i);
    const std::vector<float>& s = bank.Samples(static_cast<SoundCue>(i));
    // This must be a fatal check: front and back below would be undefined on an empty vector.
    ASSERT_GT(s.size(), static_cast<std::size_t>(SoundBank::kRate / 50)) << "at least 20 ms";
    EXPECT_LT(s.size(), static_cast<std::size_t>(SoundBank::kRate)) << "under a second";
    float peak = 0.0f;
    // Samples swing both ways around zero, so the peak is taken from absolute values.
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(s.front()), 0.02f) << "no click at the start";
    EXPECT_LT(std::abs(s.back()), 0.02f) << "no click at the end";
  }
}

TEST(SoundBankTest, EffectsAreTheSameEveryTimeAndDifferFromEachOther) {
  EXPECT_EQ(SoundBank::Make(SoundCue::Hit), SoundBank::Make(SoundCue::Hit));
  for (std::size_t a = 0; a < kSoundCueCount; ++a)
    for (std::size_t b = a + 1; b < kSoundCueCount; ++b)
      EXPECT_NE(SoundBank::Make(static_cast<SoundCue>(a)), SoundBank::Make(static_cast<SoundCue>(b)))
          << a << " and " << b;
}

}  // namespace
}  // namespace app::frontend
