#pragma once

#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

/// Owns and advances every tween of the run, once per frame.
class TweenEngine {
 public:
  /// Adds a tween made in frame `frame`; it first advances in the next frame.
  Tween Add(std::shared_ptr<detail::TweenData> data, long frame);
  /// Advances every tween made before this frame; callbacks may make or kill tweens.
  void Update(float deltaTime, float unscaledDeltaTime, long frame);
  int KillAll(const Object* target, bool complete);
  int KillAll();
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenData>> tweens_;
};

}  // namespace engine
