#include "engine/TweenEngine.h"

#include <algorithm>

namespace engine {
namespace {

// Frame deltas are floats: 30 frames of 1/60 s may sum a hair short of 0.5 s.
constexpr float kEndTolerance = 1e-4f;

bool TargetGone(const detail::TweenData& d) {
  return d.targetLife && !d.targetLife->alive;
}

void Advance(detail::TweenData& d, float step) {
  d.elapsed += step;
  const float played = d.elapsed - d.delay;
  if (played < 0.0f) return;
  const bool loopEnds = d.duration <= 0.0f || played + kEndTolerance >= d.duration;
  const float t = loopEnds ? 1.0f : played / d.duration;
  const bool backwards = d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1;
  d.apply(Evaluate(d.ease, backwards ? 1.0f - t : t));
  if (!loopEnds) {
    if (d.onUpdate) d.onUpdate();
    return;
  }
  ++d.loopsDone;
  if (d.loops < 0 || d.loopsDone < d.loops) {
    d.elapsed = d.delay + std::max(0.0f, played - d.duration);
    if (d.onUpdate) d.onUpdate();
    return;
  }
  d.active = false;
  d.complete = true;
  if (d.onUpdate) d.onUpdate();
  if (d.onComplete) d.onComplete();
}

}  // namespace

Tween TweenEngine::Add(std::shared_ptr<detail::TweenData> data, long frame) {
  data->bornFrame = frame;
  tweens_.push_back(data);
  return Tween(std::move(data));
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime, long frame) {
  // Tweens made during this pass (by callbacks) join the list and wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenData& d = *tweens_[i];
    if (!d.active || d.bornFrame >= frame) continue;
    if (TargetGone(d)) {
      d.active = false;
      continue;
    }
    Advance(d, d.unscaled ? unscaledDeltaTime : deltaTime);
  }
  std::erase_if(tweens_, [](const auto& d) { return !d->active; });
}

int TweenEngine::KillAll(const Object* target, bool complete) {
  int killed = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    const auto data = tweens_[i];
    if (!data->active || data->target != target) continue;
    Tween(data).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenEngine::KillAll() {
  int killed = 0;
  for (const auto& data : tweens_) {
    if (data->active) ++killed;
    data->active = false;
  }
  tweens_.clear();
  return killed;
}

std::size_t TweenEngine::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return d->active; }));
}

}  // namespace engine
