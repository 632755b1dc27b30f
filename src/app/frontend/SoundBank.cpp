/*
 * Computes the game's sound clips as float samples, with no sound files. The constructor makes one
 * clip per cue; Make picks the cue's notes, and Notes joins them end to end through Append, which
 * works out each sample from a gliding tone, some hiss and an envelope.
 */
#include "app/frontend/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace app::frontend {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kFade = 0.004f;  // seconds of fade at both ends of every note

// Appends a note whose pitch glides from `from` to `to` Hz over `seconds`; `shape` 0 is a sine, 1 a
// softened square; `noise` mixes in a little hiss; the loudness decays as `decay` says (0: flat).
struct Note {
  float from, to, seconds, volume;
  float shape = 0.0f;
  float noise = 0.0f;
  float decay = 3.0f;
};

void Append(std::vector<float>& out, const Note& n) {
  const int count = static_cast<int>(n.seconds * SoundBank::kRate);
  float phase = 0.0f;
  // Seeded from the position in the clip, so notes in a row start their hiss differently while a
  // cue comes out the same each time.
  std::uint32_t seed = 0x2545F491u + static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / SoundBank::kRate;
    // Runs from 0 at the first sample to 1 at the last; the max keeps a one-sample note from
    // dividing by zero.
    const float k = static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
    // Adding up the phase keeps the wave unbroken while the pitch moves: from 520 to 880 Hz, it
    // passes 700 halfway.
    phase += kTau * (n.from + (n.to - n.from) * k) / SoundBank::kRate;
    const float sine = std::sin(phase);
    const float square = std::tanh(sine * 4.0f);
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and are spread over -1 up to just under 1.
    const float hiss = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float tone = sine * (1.0f - n.shape) + square * n.shape * 0.7f;
    // Rises from 0 to 1 and falls again at the end, against clicks; 0.001 seconds in, it is 0.25.
    const float edge = std::min({1.0f, t / kFade, (n.seconds - t) / kFade});
    const float envelope = std::exp(-n.decay * t) * std::max(0.0f, edge);
    out.push_back(n.volume * envelope * (tone * (1.0f - n.noise) + hiss * n.noise));
  }
}

std::vector<float> Notes(std::initializer_list<Note> notes) {
  std::vector<float> out;
  for (const Note& n : notes) Append(out, n);
  return out;
}

}  // namespace

std::vector<float> SoundBank::Make(SoundCue cue) {
  switch (cue) {
    case SoundCue::PickUp:
      return Notes({{520, 880, 0.09f, 0.45f, 0.5f, 0.0f, 6.0f}});
    case SoundCue::Drop:
      return Notes({{190, 85, 0.14f, 0.7f, 0.0f, 0.12f, 12.0f}});
    case SoundCue::Hit:
      return Notes({{150, 70, 0.09f, 0.7f, 0.2f, 0.55f, 25.0f}});
    case SoundCue::Fall:
      return Notes({{900, 180, 0.45f, 0.35f, 0.1f, 0.0f, 2.0f}});
    case SoundCue::Win:
      return Notes({{523, 523, 0.1f, 0.4f, 0.3f},
                    {659, 659, 0.1f, 0.4f, 0.3f},
                    {784, 784, 0.1f, 0.4f, 0.3f},
                    {1047, 1047, 0.3f, 0.45f, 0.3f, 0.0f, 4.0f}});
    case SoundCue::Lose:
      return Notes(
          {{392, 380, 0.16f, 0.4f, 0.6f}, {330, 318, 0.16f, 0.4f, 0.6f}, {262, 240, 0.36f, 0.4f, 0.6f}});
    case SoundCue::Coin:
      return Notes({{988, 988, 0.06f, 0.35f, 0.8f, 0.0f, 1.0f}, {1319, 1319, 0.2f, 0.35f, 0.8f, 0.0f, 8.0f}});
    case SoundCue::Button:
      return Notes({{1200, 900, 0.035f, 0.35f, 0.3f, 0.05f, 30.0f}});
  }
  return {};
}

SoundBank::SoundBank() {
  // Relies on the cues being numbered from 0 without gaps; a number without a case would get an
  // empty clip.
  for (std::size_t i = 0; i < kSoundCueCount; ++i) clips_[i] = Make(static_cast<SoundCue>(i));
}

}  // namespace app::frontend
