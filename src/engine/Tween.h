#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/Easing.h"
#include "engine/Object.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenData {
  Object* target = nullptr;
  std::shared_ptr<Life> targetLife;
  std::function<void(float progress)> apply;  // sets the value at eased progress
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // seconds advanced, delay included
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  long bornFrame = 0;
  bool unscaled = false;
  bool active = true;
  bool complete = false;
};
}  // namespace detail

/// A running tween: a cheap copyable handle. A default-constructed tween is inactive; calls on an inactive
/// tween are harmless. Start values are taken when the tween is made; it first advances in the next frame.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// Called after every advance, with the value already applied.
  Tween& OnUpdate(std::function<void()> call);
  /// Called once when the tween reaches its end (after the last OnUpdate).
  Tween& OnComplete(std::function<void()> call);
  /// Plays `loops` times (-1: forever); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Advances by real time instead of scaled game time.
  Tween& SetUpdateUnscaled(bool unscaled);
  /// Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);

  bool IsActive() const { return data_ && data_->active; }
  bool IsComplete() const { return data_ && data_->complete; }
  float Elapsed() const { return data_ ? data_->elapsed : 0.0f; }
  float Duration() const { return data_ ? data_->duration : 0.0f; }

 private:
  std::shared_ptr<detail::TweenData> data_;
};

/// Tween factories. Each tween dies silently with its target (the transform, or the given object).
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
Tween Float(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration);
/// A whole number, rounded to nearest (ties to even) at each advance.
Tween Int(Object* target, std::function<int()> getter, std::function<void(int)> setter, int end,
          float duration);
Tween Color(Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
            const glm::vec4& end, float duration);
/// Kills every tween of `target` and returns how many.
int KillAll(Object* target, bool complete = false);
int KillAll();
}  // namespace Tweens

}  // namespace engine
