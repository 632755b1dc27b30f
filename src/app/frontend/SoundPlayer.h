#pragma once

#include <SDL_audio.h>

#include <memory>
#include <vector>

#include "app/frontend/SoundBank.h"

namespace app::frontend {

/// Plays the sound bank's effects through an SDL audio device, several at once, mixed in SDL's audio
/// thread. Effects are dropped while the game's sound switch is off.
class SoundPlayer {
 public:
  /// None when the machine offers no audio device, and always on SDL's dummy or offscreen video drivers
  /// (tests and screenshots stay silent).
  static std::unique_ptr<SoundPlayer> Open();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(SoundCue cue);

 private:
  struct Voice {
    const std::vector<float>* samples;
    std::size_t at;
  };

  SoundPlayer() = default;
  static void Mix(void* self, Uint8* stream, int bytes);

  SoundBank bank_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<Voice> voices_;  // touched under SDL_LockAudioDevice only
  std::vector<float> mix_;     // the audio thread's own
};

}  // namespace app::frontend
