#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace app::frontend {

/// The game's short sound effects.
enum class SoundCue { PickUp, Drop, Hit, Fall, Win, Lose, Coin, Button };
inline constexpr std::size_t kSoundCueCount = 8;

/// The effects, made by code at start-up: mono samples in -1..1 at kRate samples a second, each a few
/// tenths of a second long and fading in and out so that none clicks.
class SoundBank {
 public:
  static constexpr int kRate = 22050;

  SoundBank();
  const std::vector<float>& Samples(SoundCue cue) const { return clips_[static_cast<std::size_t>(cue)]; }
  /// The samples of one effect, made afresh.
  static std::vector<float> Make(SoundCue cue);

 private:
  std::array<std::vector<float>, kSoundCueCount> clips_;
};

}  // namespace app::frontend
