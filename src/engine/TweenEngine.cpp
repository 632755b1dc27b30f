#include "engine/TweenEngine.h"

#include <algorithm>
#include <cstring>

#include "engine/Transform.h"

namespace engine {

namespace {

/// Lerp of a vector channel's ends, four lanes at once: each lane is the same product and sum as Lerp's for
/// one coordinate, so the result is Lerp's to the bit.
[[gnu::always_inline]] inline glm::vec3 LerpEnds(const float (&ends)[6], float p) {
  using Lanes = float __attribute__((vector_size(16)));
  Lanes start;  // x, y, z of the start and the end's x, unused
  Lanes last;   // the start's z, unused, and x, y, z of the end
  std::memcpy(&start, &ends[0], sizeof start);
  std::memcpy(&last, &ends[2], sizeof last);
  const Lanes end = __builtin_shufflevector(last, last, 1, 2, 3, 3);
  const Lanes r = start * (1.0f - p) + end * p;
  return {r[0], r[1], r[2]};
}

// The channels nearly every tween drives, inlined into the pass so that applying one costs no call; false
// for the other channels, which Apply handles.
[[gnu::always_inline]] inline bool ApplyVector(detail::TweenData& d, float p) {
  switch (d.channel) {
    case detail::TweenChannel::Position:
      d.transform->SetPosition(LerpEnds(d.ends, p));
      return true;
    case detail::TweenChannel::LocalPosition:
      d.transform->SetLocalPosition(LerpEnds(d.ends, p));
      return true;
    case detail::TweenChannel::Scale:
      d.transform->SetLocalScale(LerpEnds(d.ends, p));
      return true;
    default:
      return false;
  }
}

}  // namespace

void detail::TweenData::Apply(float p) {
  if (ApplyVector(*this, p)) return;
  switch (channel) {
    case TweenChannel::Position:
    case TweenChannel::LocalPosition:
    case TweenChannel::Scale:
      return;
    case TweenChannel::PositionAxis:
    case TweenChannel::LocalPositionAxis: {
      const bool local = channel == TweenChannel::LocalPositionAxis;
      glm::vec3 v = local ? transform->localPosition() : transform->position();
      v[axis] = Lerp(ends[0], ends[3], p);
      local ? transform->SetLocalPosition(v) : transform->SetPosition(v);
      return;
    }
    case TweenChannel::Rotation:
    case TweenChannel::LocalRotation: {
      const glm::quat q = p == 1.0f ? turnTo : glm::normalize(glm::slerp(turnFrom, turnTo, p));
      channel == TweenChannel::LocalRotation ? transform->SetLocalRotation(q) : transform->SetRotation(q);
      return;
    }
    case TweenChannel::Custom:
      apply(p);
      return;
  }
}

namespace {

// Frame deltas are rounded floats: 30 frames of 1/60 s may sum a hair short of 0.5 s.
constexpr double kEndTolerance = 1e-4;

bool TargetGone(const detail::TweenData& d) {
  return !*d.targetAlive;
}

// True when the tween ended in this advance.
bool Advance(detail::TweenData& d, double step) {
  d.elapsed += step;
  const double played = d.elapsed - d.delay;
  if (played < 0.0) return false;
  const double duration = d.duration;
  const bool loopEnds = duration <= 0.0 || played + kEndTolerance >= duration;
  const float t = loopEnds ? 1.0f : static_cast<float>(played / duration);
  const bool backwards = d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1;
  const float p = d.curve(backwards ? 1.0f - t : t);
  if (!ApplyVector(d, p)) d.Apply(p);
  if (!loopEnds) {
    if (d.onUpdate) d.onUpdate();
    return false;
  }
  ++d.loopsDone;
  if (d.loops < 0 || d.loopsDone < d.loops) {
    d.elapsed = d.delay + std::max(0.0, played - duration);
    if (d.onUpdate) d.onUpdate();
    return false;
  }
  d.Deactivate();
  d.complete = true;
  if (d.onUpdate) d.onUpdate();
  if (d.onComplete) d.onComplete();
  return true;
}

}  // namespace

TweenEngine::~TweenEngine() {
  for (detail::TweenData* data : tweens_) detail::TweenRef::Release(data);
}

Tween TweenEngine::Add(detail::TweenRef data, long frame) {
  data->bornFrame = frame;
  ++data->references;
  tweens_.push_back(data.get());
  return Tween(std::move(data));
}

void TweenEngine::AdvanceAll(float deltaTime, float unscaledDeltaTime, long frame) {
  // Tweens made during this pass (by callbacks) join the list and wait for the next frame, as do those made
  // earlier in this frame: the list is in creation order, so they are its last entries.
  std::size_t count = tweens_.size();
  while (count > 0 && tweens_[count - 1]->bornFrame >= frame) --count;
  const double scaledStep = deltaTime;  // converted once: every tween adds it to its double clock
  const double unscaledStep = unscaledDeltaTime;
  finished_.clear();
  EaseAhead(count, scaledStep);
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenData& d = *tweens_[i];
    // A plain tween inside its loop: the general steps below with their no-op parts left out (no delay to
    // subtract, nothing backwards, no update call), so the values are theirs to the bit.
    if (d.plain && !TargetGone(d)) {
      const double played = d.elapsed + scaledStep;
      const double duration = d.duration;
      if (played + kEndTolerance < duration) {
        d.elapsed = played;
        // Eased ahead, unless a callback earlier in this pass changed a curve.
        ApplyVector(d, curveChangesSeen_ == detail::TweenData::curveChanges
                           ? ahead_[i]
                           : d.curve(static_cast<float>(played / duration)));
        continue;
      }
    }
    if (!d.active) continue;
    if (TargetGone(d)) {
      d.Deactivate();
      finished_.push_back(i);
      continue;
    }
    if (Advance(d, d.unscaled ? unscaledStep : scaledStep)) finished_.push_back(i);
  }
  DropInactive();
}

void TweenEngine::EaseAhead(std::size_t count, double step) {
  if (ahead_.size() < count) ahead_.resize(count);
  curveChangesSeen_ = detail::TweenData::curveChanges;
  // Every entry, with the same sums as the pass's plain path, so that one made plain by a callback during
  // the pass finds its value too; for the others the value goes unused, which costs less than testing.
  EaseCurve shared = count > 0 ? tweens_[0]->curve : nullptr;
  bool oneCurve = true;
  for (std::size_t i = 0; i < count; ++i) {
    const detail::TweenData& d = *tweens_[i];
    oneCurve = oneCurve && d.curve == shared;
    // Capped: an entry that is not plain may have a duration so short that its quotient leaves the float
    // range; a plain tween inside its loop stays below 1.
    ahead_[i] = static_cast<float>(std::min((d.elapsed + step) / static_cast<double>(d.duration), 2.0));
  }
  if (oneCurve) {
    ApplyCurve(shared, ahead_.data(), count);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) ahead_[i] = tweens_[i]->curve(ahead_[i]);
}

void TweenEngine::DropInactive() {
  const unsigned long deactivated = detail::TweenData::deactivations - deactivationsSeen_;
  deactivationsSeen_ = detail::TweenData::deactivations;
  if (deactivated == 0) return;
  if (deactivated != finished_.size()) {
    // Something else ended tweens too (a kill, another engine's tweens): look at every entry.
    std::erase_if(tweens_, [](detail::TweenData* d) {
      if (d->active) return false;
      detail::TweenRef::Release(d);
      return true;
    });
    return;
  }
  // Only the entries this pass finished, listed in order: each run of kept entries between them moves down.
  const auto at = [this](std::size_t index) { return tweens_.begin() + static_cast<std::ptrdiff_t>(index); };
  auto kept = at(finished_.front());
  for (std::size_t k = 0; k < finished_.size(); ++k) {
    detail::TweenRef::Release(tweens_[finished_[k]]);
    const std::size_t runEnd = k + 1 < finished_.size() ? finished_[k + 1] : tweens_.size();
    kept = std::move(at(finished_[k] + 1), at(runEnd), kept);
  }
  tweens_.erase(kept, tweens_.end());
}

int TweenEngine::KillAll(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  const detail::Life* life = target->Life().get();
  int killed = 0;
  // Only the tweens there are now: a completion may start new tweens of the same target, and they stay.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const detail::TweenRef data(tweens_[i]);  // completions may grow the list; the record stays put
    if (!data->active || data->targetLife.get() != life || TargetGone(*data)) continue;
    Tween(data).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenEngine::KillAll() {
  // Only marks them: this may run inside Update's pass, which drops them from the list at its end.
  int killed = 0;
  for (detail::TweenData* data : tweens_) {
    if (!data->active) continue;
    ++killed;
    data->Deactivate();
  }
  return killed;
}

std::size_t TweenEngine::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return d->active; }));
}

}  // namespace engine
