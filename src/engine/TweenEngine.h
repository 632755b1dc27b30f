#pragma once

#include <vector>

#include "engine/Tween.h"

namespace engine {

/// Owns and advances every tween of the run, once per frame.
class TweenEngine {
 public:
  TweenEngine() = default;
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  /// Adds a tween made in frame `frame`; it first advances in the next frame.
  Tween Add(detail::TweenRef data, long frame);
  /// Advances every tween made before this frame; callbacks may make or kill tweens. A frame without tweens
  /// costs one check where it is called.
  void Update(float deltaTime, float unscaledDeltaTime, long frame) {
    if (!tweens_.empty()) AdvanceAll(deltaTime, unscaledDeltaTime, frame);
  }
  /// Kills the running tweens of `target` (see Tweens::KillAll) and returns how many.
  int KillAll(const Object* target, bool complete);
  /// Kills every running tween without completion and returns how many.
  int KillAll();
  /// Tweens still running (killed and finished ones are dropped at the end of the next pass).
  std::size_t ActiveCount() const;

 private:
  void AdvanceAll(float deltaTime, float unscaledDeltaTime, long frame);
  /// Eases the progress of each of the first `count` entries ahead of the pass, one curve over all of them
  /// at once where they share it: a plain tween's progress does not depend on the others' frames.
  void EaseAhead(std::size_t count, double step);
  /// Drops the entries that are no longer active, as the end of every pass does.
  void DropInactive();

  // Each entry holds one reference of its record, dropped when a pass removes it; records stay put while
  // callbacks grow the list.
  std::vector<detail::TweenData*> tweens_;
  std::vector<float> ahead_;             // per entry: its eased progress for this frame, from EaseAhead
  unsigned long curveChangesSeen_ = 0;   // TweenData::curveChanges when EaseAhead ran
  std::vector<std::size_t> finished_;    // the entries this pass ended, in list order
  unsigned long deactivationsSeen_ = 0;  // TweenData::deactivations when the last pass dropped entries
};

}  // namespace engine
