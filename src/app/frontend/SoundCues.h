#pragma once

#include <functional>

#include "app/frontend/SoundBank.h"

namespace engine {
class Button;
}

namespace app::frontend {

class FigureAnimator;
class UiInput;

/// Decides when the game makes which sound, from what the engine holds and the sounds the game asks for: the
/// hero picked up and dropped, every blow of a fight, the beaten figures falling, a won or lost level, an
/// opened chest's coins, and a button pressed. Playing is left to `play` (the window's sound player).
class SoundCues {
 public:
  using Play = std::function<void(SoundCue)>;

  SoundCues(FigureAnimator& figures, Play play);
  ~SoundCues();
  SoundCues(const SoundCues&) = delete;
  SoundCues& operator=(const SoundCues&) = delete;

  /// Once a frame, with the window's pointer (may be null): a button that has just gone down clicks.
  void Update(const UiInput* pointer);

 private:
  FigureAnimator& figures_;
  Play play_;
  int hitListener_ = 0;
  int soundListener_ = 0;
  int particleObserver_ = 0;
  const engine::Button* pressed_ = nullptr;
};

}  // namespace app::frontend
