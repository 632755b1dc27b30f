/*
 * Creates tweens and adjusts them through handles; playing them is left to the tween list of the
 * current Runtime. A factory checks its arguments, reads the start value, fills a TweenData record
 * and passes it to Add, which plans and registers it. The setters write to that shared record, so
 * copies of a handle see the change, and they call Replan after touching a field that `plain`
 * depends on. Freed records go to an unlocked spare list, which ties all of this to a single
 * thread.
 */
#include "engine/Tween.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

using detail::Lerp;

Tween& Tween::SetEase(Ease ease) {
  if (data_) {
    data_->curve = CurveOf(ease);
    // Tells the pass that values it eased ahead may come from the old curve. `plain` does not
    // depend on the curve, so no Replan is needed.
    ++detail::TweenData::curveChanges;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (data_) {
    data_->delay = seconds > 0.0f ? seconds : 0.0f;
    data_->Replan();
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
  if (data_) {
    data_->onUpdate = std::move(call);
    data_->Replan();
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (data_) data_->onComplete = std::move(call);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (data_) {
    data_->loops = loops == 0 ? 1 : loops;
    data_->loopType = type;
    data_->Replan();
  }
  return *this;
}

Tween& Tween::SetUpdateUnscaled(bool unscaled) {
  if (data_) {
    data_->unscaled = unscaled;
    data_->Replan();
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (!data_ || !data_->active) return;
  // Deactivated before the callback runs, so a Kill from inside onComplete returns at once and
  // completion is not repeated.
  data_->Deactivate();
  // A tween whose target is gone dies silently, completion or not.
  if (!complete || (data_->targetLife && !data_->targetLife->alive)) return;
  data_->Apply(1.0f);
  data_->complete = true;
  if (data_->onComplete) data_->onComplete();
}

namespace detail {
namespace {

// Freed records' memory, linked through its first bytes. Tweens live on the engine's thread, as their
// reference counts do. The list holds a few dozen records: what the tweens restarted in one frame give back.
struct SpareRecord {
  SpareRecord* next;
};
// The link is built in the record's own memory, so it must fit there in size and alignment.
static_assert(sizeof(SpareRecord) <= sizeof(TweenData) && alignof(SpareRecord) <= alignof(TweenData));
constexpr int kMaxSpareRecords = 64;
SpareRecord* spareRecords = nullptr;
int spareCount = 0;

}  // namespace

TweenData* NewTweenData() {
  if (spareRecords == nullptr) return new TweenData;
  // The next link is read out before the new record is built over it.
  void* memory = std::exchange(spareRecords, spareRecords->next);
  --spareCount;
  return ::new (memory) TweenData;
}

void RecycleTweenData(TweenData* data) {
  // With 64 spares held, the next record goes back to the allocator. Plain delete also fits a
  // reused record, as its memory first came from new TweenData.
  if (spareCount == kMaxSpareRecords) {
    delete data;
    return;
  }
  // The destructor runs now, not at reuse, so the callbacks and the hold on the target's life are
  // released with the last reference.
  data->~TweenData();
  spareRecords = ::new (static_cast<void*>(data)) SpareRecord{spareRecords};
  ++spareCount;
}

}  // namespace detail

namespace Tweens {
namespace {

using detail::TweenChannel;

detail::TweenData* NewRecord(Object* target, float duration, TweenChannel channel) {
  auto* data = detail::NewTweenData();
  if (target != nullptr) {
    data->targetLife = target->Life();
    // The flag lives in the Life block that targetLife shares, so it can still be read after the
    // target is gone. With no target, targetAlive keeps pointing at kNoTarget, which is true.
    data->targetAlive = &data->targetLife->alive;
  }
  data->duration = duration;
  data->channel = channel;
  return data;
}

Tween Add(detail::TweenData* data) {
  // Runs once the record is filled, since `plain` depends on channel and duration: a Move of 1
  // second is plain, one of 0 seconds is not.
  data->Replan();
  Runtime& runtime = Runtime::Current();
  // The TweenRef takes the first reference to the record. The frame count goes along so that the
  // tween can wait for the next frame before it advances.
  return runtime.Tweens().Add(detail::TweenRef(data), runtime.Clock().frameCount);
}

Tween Make(Object* target, float duration, std::function<void(float)> apply) {
  detail::TweenData* data = NewRecord(target, duration, TweenChannel::Custom);
  data->apply = std::move(apply);
  return Add(data);
}

// A missing transform, getter or setter is a caller's slip: say which factory, and hand back a dead tween.
Tween Refuse(std::string_view factory, std::string_view problem) {
  Debug::LogError(fmt::format("Tweens::{}: {}", factory, problem));
  return Tween();
}

// Transforms are tweened through their handle; the tween engine stops the tween once the target is gone.
Tween Vector(Transform* t, glm::vec3 start, glm::vec3 end, float duration, TweenChannel channel) {
  detail::TweenData* data = NewRecord(t, duration, channel);
  data->transform = t;
  // Packs both ends in a row: from (1, 2, 3) to (4, 5, 6) is stored as 1 2 3 4 5 6.
  std::copy_n(&start.x, 3, data->ends);
  std::copy_n(&end.x, 3, data->ends + 3);
  return Add(data);
}

// Animates one coordinate, with `axis` 0, 1 or 2 for x, y or z. The axis channels come after Scale
// in the enum, so Replan does not make these tweens plain.
Tween Axis(std::string_view factory, Transform* t, int axis, float end, float duration, bool local) {
  if (t == nullptr) return Refuse(factory, "no transform to tween");
  const float start = (local ? t->localPosition() : t->position())[axis];
  detail::TweenData* data =
      NewRecord(t, duration, local ? TweenChannel::LocalPositionAxis : TweenChannel::PositionAxis);
  data->transform = t;
  data->axis = static_cast<unsigned char>(axis);
  data->ends[0] = start;
  data->ends[3] = end;
  return Add(data);
}

// The transform's own convention: applied z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Takes both ends as unit quaternions in the same space, world or local, as `local` says.
Tween Turn(Transform* t, glm::quat start, glm::quat end, float duration, bool local) {
  // The shorter arc: q and -q are the same rotation.
  if (glm::dot(start, end) < 0.0f) end = -end;
  detail::TweenData* data =
      NewRecord(t, duration, local ? TweenChannel::LocalRotation : TweenChannel::Rotation);
  data->transform = t;
  data->turnFrom = start;
  data->turnTo = end;
  return Add(data);
}

Tween Rotation(std::string_view factory, Transform* t, const glm::quat& end, float duration, bool local) {
  if (t == nullptr) return Refuse(factory, "no transform to tween");
  return Turn(t, local ? t->localRotation() : t->rotation(), end, duration, local);
}

}  // namespace

Tween Move(Transform* t, const glm::vec3& worldEnd, float duration) {
  if (t == nullptr) return Refuse("Move", "no transform to tween");
  return Vector(t, t->position(), worldEnd, duration, TweenChannel::Position);
}
Tween LocalMove(Transform* t, const glm::vec3& localEnd, float duration) {
  if (t == nullptr) return Refuse("LocalMove", "no transform to tween");
  return Vector(t, t->localPosition(), localEnd, duration, TweenChannel::LocalPosition);
}
Tween MoveX(Transform* t, float end, float duration) {
  return Axis("MoveX", t, 0, end, duration, false);
}
Tween MoveY(Transform* t, float end, float duration) {
  return Axis("MoveY", t, 1, end, duration, false);
}
Tween MoveZ(Transform* t, float end, float duration) {
  return Axis("MoveZ", t, 2, end, duration, false);
}
Tween LocalMoveX(Transform* t, float end, float duration) {
  return Axis("LocalMoveX", t, 0, end, duration, true);
}
Tween LocalMoveY(Transform* t, float end, float duration) {
  return Axis("LocalMoveY", t, 1, end, duration, true);
}
Tween LocalMoveZ(Transform* t, float end, float duration) {
  return Axis("LocalMoveZ", t, 2, end, duration, true);
}

// The end is a rotation, not a count of turns: from 0, an end of 350 about y turns back by 10
// degrees, and an end of 360 does not move at all.
Tween Rotate(Transform* t, const glm::vec3& endEulerDegrees, float duration) {
  return Rotation("Rotate", t, EulerToQuat(endEulerDegrees), duration, false);
}
Tween Rotate(Transform* t, const glm::quat& end, float duration) {
  return Rotation("Rotate", t, end, duration, false);
}
Tween LocalRotate(Transform* t, const glm::vec3& endEulerDegrees, float duration) {
  return Rotation("LocalRotate", t, EulerToQuat(endEulerDegrees), duration, true);
}
Tween LocalRotate(Transform* t, const glm::quat& end, float duration) {
  return Rotation("LocalRotate", t, end, duration, true);
}

Tween Scale(Transform* t, const glm::vec3& endLocalScale, float duration) {
  if (t == nullptr) return Refuse("Scale", "no transform to tween");
  return Vector(t, t->localScale(), endLocalScale, duration, TweenChannel::Scale);
}
Tween Scale(Transform* t, float endUniformScale, float duration) {
  return Scale(t, glm::vec3(endUniformScale), duration);
}

Tween Float(Object* target, const std::function<float()>& getter, std::function<void(float)> setter,
            float end, float duration) {
  if (!getter || !setter) return Refuse("Float", "needs a getter and a setter");
  // The getter is called once, here, and not stored; a value changed elsewhere later does not
  // shift the start.
  const float start = getter();
  return Make(target, duration,
              [setter = std::move(setter), start, end](float p) { setter(Lerp(start, end, p)); });
}

Tween Int(Object* target, const std::function<int()>& getter, std::function<void(int)> setter, int end,
          float duration) {
  if (!getter || !setter) return Refuse("Int", "needs a getter and a setter");
  // A double holds each int exactly, and the change may not fit an int: from -2000000000 to
  // 2000000000 it is 4000000000.
  const double start = getter();
  const double change = static_cast<double>(end) - start;
  return Make(target, duration, [setter = std::move(setter), start, change](float p) {
    // Overshooting curves (Back, Elastic) can leave the int range near its limits.
    const double value = std::nearbyint(start + change * static_cast<double>(p));
    // Clamped before the cast, because converting a double outside the int range is undefined. An
    // end of INT_MAX with an overshoot thus stays at INT_MAX.
    setter(static_cast<int>(std::clamp(value, double{INT_MIN}, double{INT_MAX})));
  });
}

Tween Color(Object* target, const std::function<glm::vec4()>& getter, std::function<void(glm::vec4)> setter,
            const glm::vec4& end, float duration) {
  if (!getter || !setter) return Refuse("Color", "needs a getter and a setter");
  const glm::vec4 start = getter();
  // The four components, alpha included, are blended alike; halfway from alpha 0 to 1 the setter
  // gets 0.5.
  return Make(target, duration,
              [setter = std::move(setter), start, end](float p) { setter(Lerp(start, end, p)); });
}

int KillAll(Object* target, bool complete) {
  return Runtime::Current().Tweens().KillAll(target, complete);
}
int KillAll() {
  return Runtime::Current().Tweens().KillAll();
}

}  // namespace Tweens
}  // namespace engine
