#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

#include "engine/Easing.h"
#include "engine/Object.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
/// What a tween drives. Transform channels are written directly; only number and colour tweens go through a
/// caller's setter, so restarting a transform tween allocates nothing but its record.
enum class TweenChannel : unsigned char {
  Position,
  LocalPosition,
  Scale,
  PositionAxis,
  LocalPositionAxis,
  Rotation,
  LocalRotation,
  Custom,
};

// start * (1 - p) + end * p lands exactly on both ends, where start + (end - start) * p may miss the end by
// a rounding step.
template <class V>
V Lerp(const V& start, const V& end, float p) {
  return start * (1.0f - p) + end * p;
}

/// One tween's state, shared by the engine's list and the handles. Counted without atomics: tweens live on
/// the engine's thread. Everything the pass reads to play a plain tween's frame fills the record's first
/// cache line, and nothing else does.
struct alignas(64) TweenData {
  double elapsed = 0.0;  // seconds advanced, delay included (by the engine's pass only); double so long
                         // tweens end in the right frame
  const bool* targetAlive = &kNoTarget;  // the target's liveness (held by targetLife)
  Transform* transform = nullptr;        // the target of a transform channel
  EaseCurve curve = CurveOf(kDefaultEase);
  float duration = 0.0f;  // the pass computes with it as a double (the conversion is exact)
  /// A vector channel's start x, y, z, then its end x, y, z (the axis channels use [0] and [3]); the pass
  /// loads them as two overlapping groups of four floats.
  float ends[6] = {};
  TweenChannel channel = TweenChannel::Custom;
  /// Active, and nothing but its curve and a transform channel to play: no delay, no backwards loop, no
  /// update call, scaled time, a duration. The pass plays such a tween's frames without the general steps.
  bool plain = false;
  bool active = true;
  bool complete = false;
  // The first cache line ends here.
  bool unscaled = false;
  unsigned char axis = 0;  // the axis channels' coordinate
  LoopType loopType = LoopType::Restart;
  double delay = 0.0;
  long bornFrame = 0;
  int loops = 1;  // -1: forever
  int loopsDone = 0;
  int references = 0;
  std::shared_ptr<Life> targetLife;  // none: the tween has no target to die with
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void(float progress)> apply;  // the Custom channel's setter at progress
  glm::quat turnFrom{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat turnTo{1.0f, 0.0f, 0.0f, 0.0f};

  /// How many tweens went from active to inactive, anywhere: a pass that sees this count move only by the
  /// tweens it finished itself knows which entries to drop without looking at the others.
  static inline unsigned long deactivations = 0;
  /// How many times a tween's curve was set: the pass eases ahead and uses those values only while this
  /// count stands still.
  static inline unsigned long curveChanges = 0;
  /// What a tween without a target reads as its target's liveness.
  static constexpr bool kNoTarget = true;
  void Deactivate() {
    active = false;
    plain = false;
    ++deactivations;
  }
  /// Works `plain` out again; called whenever a field it depends on is set.
  void Replan() {
    plain = active && delay <= 0.0 && loopType == LoopType::Restart && !onUpdate && !unscaled &&
            duration > 0.0f && channel <= TweenChannel::Scale;
  }

  /// Sets the driven value at (already eased) progress `p` (defined beside the tween engine's pass, which
  /// calls it for every tween every frame).
  void Apply(float p);
};

/// A fresh record, on memory a finished tween gave back when there is some: a restarted tween then costs no
/// trip to the allocator.
TweenData* NewTweenData();
/// Destroys a record and keeps its memory for the next one (up to a small number of them).
void RecycleTweenData(TweenData* data);

/// An owning pointer to a tween's record; the last one frees it.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(TweenData* data) : data_(data) { Retain(); }
  TweenRef(const TweenRef& other) : data_(other.data_) { Retain(); }
  TweenRef(TweenRef&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
  TweenRef& operator=(TweenRef other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~TweenRef() { Release(data_); }

  TweenData* get() const { return data_; }
  TweenData* operator->() const { return data_; }
  TweenData& operator*() const { return *data_; }
  explicit operator bool() const { return data_ != nullptr; }

  /// Drops one reference taken by hand (the engine's list keeps raw pointers it counts itself).
  static void Release(TweenData* data) {
    if (data != nullptr && --data->references == 0) RecycleTweenData(data);
  }

 private:
  void Retain() {
    if (data_ != nullptr) ++data_->references;
  }
  TweenData* data_ = nullptr;
};
}  // namespace detail

/// A running tween: a cheap copyable handle. A default-constructed tween is inactive; calls on an inactive
/// tween are harmless. Start values are taken when the tween is made; it first advances in the next frame.
class Tween {
 public:
  Tween() = default;
  explicit Tween(detail::TweenRef data) : data_(std::move(data)) {}

  /// The easing curve of every loop (kDefaultEase unless set).
  Tween& SetEase(Ease ease);
  /// Seconds to wait before the first loop plays (negative: none).
  Tween& SetDelay(float seconds);
  /// Called after every advance, with the value already applied.
  Tween& OnUpdate(std::function<void()> call);
  /// Called once when the tween reaches its end (after the last OnUpdate).
  Tween& OnComplete(std::function<void()> call);
  /// Plays `loops` times (-1: forever; 0 or 1: once); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Advances by real time instead of scaled game time.
  Tween& SetUpdateUnscaled(bool unscaled);
  /// Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);

  /// True from creation until the tween ends, is killed or loses its target.
  bool IsActive() const { return data_ && data_->active; }
  /// True once the tween reached its end (or was killed with `complete`).
  bool IsComplete() const { return data_ && data_->complete; }
  /// Seconds advanced in the current loop, the delay included.
  float Elapsed() const { return data_ ? static_cast<float>(data_->elapsed) : 0.0f; }
  /// Seconds of one loop.
  float Duration() const { return data_ ? data_->duration : 0.0f; }

 private:
  detail::TweenRef data_;
};

/// Tween factories. Each tween dies silently with its target (the transform, or the given object). A missing
/// transform, getter or setter logs one error naming the factory and gives an inactive tween.
namespace Tweens {
Tween Move(Transform* transform, const glm::vec3& worldEnd, float duration);
Tween LocalMove(Transform* transform, const glm::vec3& localEnd, float duration);
Tween MoveX(Transform* transform, float end, float duration);
Tween MoveY(Transform* transform, float end, float duration);
Tween MoveZ(Transform* transform, float end, float duration);
Tween LocalMoveX(Transform* transform, float end, float duration);
Tween LocalMoveY(Transform* transform, float end, float duration);
Tween LocalMoveZ(Transform* transform, float end, float duration);
/// Turns by the shortest path to the end rotation (Euler degrees in the transform's convention).
Tween Rotate(Transform* transform, const glm::vec3& endEulerDegrees, float duration);
Tween Rotate(Transform* transform, const glm::quat& end, float duration);
Tween LocalRotate(Transform* transform, const glm::vec3& endEulerDegrees, float duration);
Tween LocalRotate(Transform* transform, const glm::quat& end, float duration);
Tween Scale(Transform* transform, const glm::vec3& endLocalScale, float duration);
Tween Scale(Transform* transform, float endUniformScale, float duration);
/// A number through a getter and setter; `target` may be null (the tween then lives until it ends).
Tween Float(Object* target, const std::function<float()>& getter, std::function<void(float)> setter,
            float end, float duration);
/// A whole number, rounded to nearest (ties to even) and kept inside the int range at each advance.
Tween Int(Object* target, const std::function<int()>& getter, std::function<void(int)> setter, int end,
          float duration);
Tween Color(Object* target, const std::function<glm::vec4()>& getter, std::function<void(glm::vec4)> setter,
            const glm::vec4& end, float duration);
/// Kills every running tween of `target` (none for a null target) and returns how many; tweens that the
/// completions start meanwhile keep running.
int KillAll(Object* target, bool complete = false);
/// Kills every running tween without completing it and returns how many.
int KillAll();
}  // namespace Tweens

}  // namespace engine
